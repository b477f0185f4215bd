/*
 * Reads the control cases from a text file and turns their short notation into key presses and
 * drags that tests can replay. The first request for cases or for a named sequence parses the
 * whole file; later ones are answered from the stored result. Each line is trimmed, split at its
 * first colon and filed by its first word, with "define" lines feeding the sequences that later
 * lines may use by name. Lines are handled from top to bottom, so a definition must stand above
 * its uses. A line that cannot be understood, such as one with an unknown key, throws instead of
 * being skipped.
 */
#include "control_cases.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

// Cases keep their file order within a kind. Defined sequences are copied into the lines that use
// them, so defining a name again affects only the lines below.
struct CaseFile {
    std::map<std::string, std::vector<ControlCase>> byKind;
    std::map<std::string, std::vector<Input>> defined;
};

std::string trimmed(const std::string &text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    // For "  a b " the first kept index is 2 and the last is 4, so 4 - 2 + 1 = 3 characters
    // remain.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "a,,b" gives three parts, the middle one empty, while a separator at the very end adds none;
// empty text gives no parts.
std::vector<std::string> split(const std::string &text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) {
        parts.push_back(trimmed(part));
    }
    return parts;
}

int modifiersNamed(const std::string &names) {
    int modifiers = 0;
    for (const std::string &name : split(names, '+')) {
        if (name == "Shift") {
            modifiers |= GLUT_ACTIVE_SHIFT;
        } else if (name == "Ctrl") {
            modifiers |= GLUT_ACTIVE_CTRL;
        } else if (name == "Alt") {
            modifiers |= GLUT_ACTIVE_ALT;
        } else {
            throw std::runtime_error("no modifier " + name);
        }
    }
    return modifiers;
}

// Example: "2*Ctrl+Left, Shift drag 10 -5" gives Left with Ctrl twice, then one drag by (10, -5)
// with Shift. A drag needs its modifier word, since "drag" is recognised only as the second word.
std::vector<Input> parseInputs(const CaseFile &file, const std::string &text) {
    std::vector<Input> inputs;
    if (text.empty()) {
        return inputs;
    }
    for (const std::string &item : split(text, ',')) {
        int count = 1;
        std::string single = item;
        const size_t star = item.find('*');
        if (star != std::string::npos) {
            count = std::stoi(item.substr(0, star));
            single = trimmed(item.substr(star + 1));
        }
        std::vector<Input> one;
        // Looked up before anything else, so a defined name hides a key of the same name.
        const auto defined = file.defined.find(single);
        std::istringstream words(single);
        std::string first, second;
        words >> first >> second;
        if (defined != file.defined.end()) {
            one = defined->second;
        } else if (second == "drag") {
            Input drag;
            drag.isDrag = true;
            drag.modifiers = modifiersNamed(first);
            words >> drag.dx >> drag.dy;
            drag.name =
                first + "-drag (" + std::to_string(drag.dx) + ", " + std::to_string(drag.dy) + ")";
            one.push_back(drag);
        } else {
            Input key;
            const size_t plus = single.rfind('+');
            std::string keyName = single;
            if (plus != std::string::npos) {
                key.modifiers = modifiersNamed(single.substr(0, plus));
                keyName = single.substr(plus + 1);
            }
            // A capital letter: the letter's key with Shift.
            if (keyName.size() == 1 && keyName[0] >= 'A' && keyName[0] <= 'Z') {
                // XStringToKeysym is given the lower-case letter, so "R" becomes r with Shift. The
                // length test above leaves key names such as "Left" alone.
                key.modifiers |= GLUT_ACTIVE_SHIFT;
                keyName[0] = static_cast<char>(keyName[0] - 'A' + 'a');
            }
            key.keysym = XStringToKeysym(keyName.c_str());
            if (key.keysym == NoSymbol) {
                throw std::runtime_error("no key " + keyName);
            }
            key.name = single;
            one.push_back(key);
        }
        for (int i = 0; i < count; ++i) {
            inputs.insert(inputs.end(), one.begin(), one.end());
        }
    }
    return inputs;
}

CaseFile readCaseFile() {
    CaseFile file;
    std::ifstream in(CONTROL_CASES_FILE);
    if (!in) {
        throw std::runtime_error(std::string("cannot read ") + CONTROL_CASES_FILE);
    }
    std::string line;
    while (std::getline(in, line)) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const size_t colon = line.find(':');
        std::istringstream head(line.substr(0, colon));
        std::string kind;
        ControlCase c;
        head >> kind >> c.name;
        // Also catches a line whose head has a kind but no name, for which c.name stays empty.
        if (colon == std::string::npos || c.name.empty()) {
            throw std::runtime_error("cannot read the case line: " + line);
        }
        const std::string body = trimmed(line.substr(colon + 1));
        if (kind == "define") {
            // Receives the file as read so far, so a definition can build on earlier ones.
            file.defined[c.name] = parseInputs(file, body);
            continue;
        }
        // These kinds hold plain numbers: a pan body "30 -10" sets dx to 30 and dy to -10, while a
        // zoom has only dy.
        if (kind == "zoom" || kind == "pan") {
            std::istringstream numbers(body);
            if (kind == "pan") {
                numbers >> c.dx;
            }
            numbers >> c.dy;
        } else {
            const size_t arrow = body.find("=>");
            if (arrow == std::string::npos) {
                throw std::runtime_error("no => in the case line: " + line);
            }
            // Either side of the arrow may be empty and then gives an empty list.
            c.first = parseInputs(file, trimmed(body.substr(0, arrow)));
            c.second = parseInputs(file, trimmed(body.substr(arrow + 2)));
        }
        file.byKind[kind].push_back(c);
    }
    return file;
}

const CaseFile &caseFile() {
    // Initialised at the first call, so it is ready even for code that runs before main. If
    // reading throws, the next call tries again.
    static const CaseFile file = readCaseFile();
    return file;
}

} // namespace

// An unknown kind gives an empty list, whereas definedInputs throws std::out_of_range for an
// unknown name.
std::vector<ControlCase> controlCases(const std::string &kind) {
    const auto found = caseFile().byKind.find(kind);
    return found == caseFile().byKind.end() ? std::vector<ControlCase>() : found->second;
}

std::vector<Input> definedInputs(const std::string &name) {
    return caseFile().defined.at(name);
}
