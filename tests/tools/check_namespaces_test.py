"""The namespace check: what it lets through and what it reports, on small game files."""

import importlib.util
import os
import tempfile
import unittest

_HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location(
    "check_namespaces", os.path.join(_HERE, "..", "..", "tools", "check-namespaces.py"))
check = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check)


def findings(text, rel="board/Sample.h"):
    with tempfile.TemporaryDirectory() as root:
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path))
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return check.scan_file(path, rel)


class AcceptedFiles(unittest.TestCase):
    CASES = {
        "types and functions inside Orlix": """
            #pragma once
            #include <vector>
            namespace Orlix {
            struct TubeData { std::vector<int> liquids; };
            int Count(const TubeData& t) { return static_cast<int>(t.liquids.size()); }
            }  // namespace Orlix
            """,
        "nested and unnamed namespaces inside Orlix": """
            namespace Orlix {
            namespace { int helper() { return 1; } }
            namespace scene { class Builder {}; }
            }
            namespace Orlix::Solve { struct Move { int from, to; }; }
            namespace OrlixModules { enum class NotificationTimeType { Second }; }
            """,
        "forward declarations of outside types": """
            namespace engine { class Mesh; struct Vector3; }
            namespace platform { struct HttpResponse; }
            namespace Orlix { class Wave { engine::Mesh* m = nullptr; }; }
            """,
        "specialisations of outside templates": """
            namespace Orlix { struct Row { int a; }; }
            template <>
            struct platform::JsonRecord<Orlix::Row> { static constexpr int fields = 1; };
            namespace std { template <> struct hash<Orlix::Row> { int operator()(int) const; }; }
            """,
        "braces, keywords and namespaces in comments and literals": """
            // class Fake { at global scope in a comment
            /* struct Fake {}; namespace x { */
            #define BRACE {
            namespace Orlix {
            const char* kText = "} class Fake {";
            const char* kRaw = R"json({"a": "}"})json";
            const char kQuote = '}';
            const int kBig = 1'000'000;
            }
            """,
    }

    def test_nothing_is_reported(self):
        for name, text in self.CASES.items():
            with self.subTest(name):
                self.assertEqual(findings(text), [])

    def test_main_stays_global_in_app(self):
        text = 'namespace Orlix { int Run(); }\nint main() { return Orlix::Run(); }\n'
        self.assertEqual(findings(text, "app/cli/main.cpp"), [])
        self.assertEqual(len(findings(text, "levels/main.cpp")), 1)


class ReportedFiles(unittest.TestCase):
    # text, the line of each finding
    CASES = {
        "a class at global scope": ("struct TubeData { int a; };\n", [1]),
        "a function after the namespace closed": ("namespace Orlix {\n}\nvoid Helper() {}\n", [3]),
        "a forward declaration left behind": (
            "namespace Orlix { class Tube; }\nclass DynamicWater2D;\n", [2]),
        "an enum and a variable": ("enum class Mode { A };\nint g_count = 0;\n", [1, 2]),
        "an unnamed namespace at global scope": ("namespace {\nint helper() { return 1; }\n}\n", [1]),
        "a nested namespace left at global scope": ("namespace scene {\nclass Builder;\n}\n", [1]),
        "a game type hidden in an outside namespace": ("namespace engine {\nclass Mesh;\nstruct Mine {};\n}\n", [3]),
        "a block wrapped twice": ("namespace Orlix {\nnamespace Orlix {\nstruct A {};\n}\n}\n", [2]),
        "using namespace at global scope": ("using namespace Orlix;\n", [1]),
        "a class after a function returning a struct": (
            "namespace Orlix { struct P {}; }\nstruct Orlix::P Make() { return {}; }\nclass Left {};\n", [2, 3]),
    }

    def test_each_declaration_is_reported_at_its_line(self):
        for name, (text, lines) in self.CASES.items():
            with self.subTest(name):
                self.assertEqual([line for line, _ in findings(text)], lines)

    def test_a_file_it_cannot_read_is_reported(self):
        for text in ("namespace Orlix {\nstruct A {};\n", "/* never closed\n", 'const char* s = "open\n;'):
            with self.subTest(text):
                result = findings(text)
                self.assertEqual(len(result), 1)
                self.assertIn("could not be scanned", result[0][1])


if __name__ == "__main__":
    unittest.main()
