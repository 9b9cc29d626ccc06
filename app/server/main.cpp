// orlix-pour-server: the game API server and its gift-code commands.
#include <iostream>

#include "server/ServerCli.h"

int main(int argc, char** argv) {
    return server::RunServerCli(argc, argv, std::cout, std::cerr);
}
