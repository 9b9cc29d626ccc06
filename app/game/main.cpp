// Entry point of the game; the frame loop and options arrive with the engine.
int main() { return 0; }
