// The controls' cases of control_cases.txt, which the web page's tests read too.
#ifndef TESTS_E2E_CONTROL_CASES_H
#define TESTS_E2E_CONTROL_CASES_H

#include <string>
#include <vector>

// A key (an X keysym with GLUT_ACTIVE_* modifiers) or a left drag about the
// middle of the window.
struct Input {
    bool isDrag = false;
    unsigned long keysym = 0;
    int modifiers = 0;
    int dx = 0, dy = 0;
    std::string name;
};

struct ControlCase {
    std::string name;
    std::vector<Input> first, second; // return, same, capslock
    int dx = 0, dy = 0;               // zoom (dy), pan
};

// The cases of one kind (return, same, capslock, zoom, pan), in file order;
// throws on a line it cannot read.
std::vector<ControlCase> controlCases(const std::string &kind);
// A sequence the file defines by name.
std::vector<Input> definedInputs(const std::string &name);

#endif
