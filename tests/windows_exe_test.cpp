// The Windows build as a file: its PE header says a 64-bit console program that
// needs no DLL beyond those Windows itself ships.
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const uint16_t MACHINE_AMD64 = 0x8664;
const uint16_t MAGIC_PE32_PLUS = 0x20b;
const uint16_t SUBSYSTEM_WINDOWS_GUI = 2;
const uint16_t SUBSYSTEM_WINDOWS_CUI = 3;
const uint32_t IMPORT_DIRECTORY = 1;
const uint32_t DELAY_IMPORT_DIRECTORY = 13;

// Part of every Windows since Windows 7, in System32.
const char *const WINDOWS_DLLS[] = {"advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll",
                                    "imm32.dll",    "kernel32.dll", "msvcrt.dll",   "ntdll.dll",
                                    "ole32.dll",    "oleaut32.dll", "opengl32.dll", "shell32.dll",
                                    "user32.dll",   "winmm.dll",    "ws2_32.dll"};

// The header fields this test reads, little-endian as PE stores them; any
// offset outside the file reads as zero.
class PeFile {
  public:
    explicit PeFile(const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (bytes_.size() < 0x40 || bytes_[0] != 'M' || bytes_[1] != 'Z') {
            return;
        }
        pe_ = u32(0x3c);
        valid_ = u32(pe_) == 0x00004550; // "PE\0\0"
        optional_ = pe_ + 24;
        sections_ = optional_ + u16(pe_ + 20);
    }

    bool valid() const { return valid_; }
    size_t size() const { return bytes_.size(); }
    uint16_t machine() const { return u16(pe_ + 4); }
    uint16_t magic() const { return u16(optional_); }
    // PE32+ layout: the subsystem at 68, the data directories from 112.
    uint16_t subsystem() const { return u16(optional_ + 68); }

    // Names of the DLLs the loader must find, ordinary and delay-loaded imports.
    std::vector<std::string> importedDlls() const {
        std::vector<std::string> names;
        const uint32_t imports = directoryRva(IMPORT_DIRECTORY);
        for (uint32_t entry = imports; imports != 0; entry += 20) {
            const uint32_t nameRva = u32(offsetOf(entry + 12));
            if (nameRva == 0) {
                break;
            }
            names.push_back(stringAt(nameRva));
        }
        const uint32_t delayed = directoryRva(DELAY_IMPORT_DIRECTORY);
        for (uint32_t entry = delayed; delayed != 0; entry += 32) {
            const uint32_t nameRva = u32(offsetOf(entry + 4));
            if (nameRva == 0) {
                break;
            }
            names.push_back(stringAt(nameRva));
        }
        return names;
    }

  private:
    uint32_t byte(size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0; }
    uint16_t u16(size_t offset) const {
        return static_cast<uint16_t>(byte(offset) | byte(offset + 1) << 8);
    }
    uint32_t u32(size_t offset) const {
        return byte(offset) | byte(offset + 1) << 8 | byte(offset + 2) << 16 |
               byte(offset + 3) << 24;
    }

    uint32_t directoryRva(uint32_t index) const {
        const uint32_t count = u32(optional_ + 108);
        return index < count ? u32(optional_ + 112 + index * 8) : 0;
    }

    // File offset of a relative virtual address, through the section that holds it;
    // past the end of the file when none does.
    size_t offsetOf(uint32_t rva) const {
        const uint16_t count = u16(pe_ + 6);
        for (uint16_t i = 0; i < count; ++i) {
            const size_t section = sections_ + i * 40u;
            const uint32_t start = u32(section + 12);
            const uint32_t length = std::max(u32(section + 8), u32(section + 16));
            if (rva >= start && rva - start < length) {
                return u32(section + 20) + (rva - start);
            }
        }
        return bytes_.size();
    }

    std::string stringAt(uint32_t rva) const {
        std::string text;
        for (size_t at = offsetOf(rva); at < bytes_.size() && bytes_[at] != 0; ++at) {
            text += static_cast<char>(bytes_[at]);
        }
        return text;
    }

    std::vector<unsigned char> bytes_;
    bool valid_ = false;
    size_t pe_ = 0, optional_ = 0, sections_ = 0;
};

std::string lowercase(std::string text) {
    for (char &c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

bool shippedWithWindows(const std::string &dll) {
    const std::string name = lowercase(dll);
    return std::any_of(std::begin(WINDOWS_DLLS), std::end(WINDOWS_DLLS),
                       [&](const char *known) { return name == known; });
}

class WindowsExe : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(exe.valid()) << TORUS_WINDOWS_EXE << " (" << exe.size()
                                 << " bytes) is not a PE file: run scripts/build-windows.sh";
    }
    PeFile exe{TORUS_WINDOWS_EXE};
};

} // namespace

TEST_F(WindowsExe, IsA64BitProgram) {
    EXPECT_EQ(exe.machine(), MACHINE_AMD64) << "machine type, x86-64 expected";
    EXPECT_EQ(exe.magic(), MAGIC_PE32_PLUS) << "optional header, PE32+ expected";
}

// Started from a terminal it keeps it, and GLUT's messages show there.
TEST_F(WindowsExe, IsAConsoleProgram) {
    EXPECT_EQ(exe.subsystem(), SUBSYSTEM_WINDOWS_CUI)
        << (exe.subsystem() == SUBSYSTEM_WINDOWS_GUI ? "a GUI program" : "unknown subsystem");
}

// freeglut and the compiler's runtime are linked in: the one file runs anywhere.
TEST_F(WindowsExe, ImportsOnlyDllsThatWindowsShips) {
    const std::vector<std::string> dlls = exe.importedDlls();
    std::string all;
    for (const std::string &dll : dlls) {
        all += " " + dll;
        EXPECT_TRUE(shippedWithWindows(dll)) << dll << " does not come with Windows";
    }
    std::printf("imports:%s\n", all.c_str());
    const auto imports = [&](const char *name) {
        return std::any_of(dlls.begin(), dlls.end(),
                           [&](const std::string &dll) { return lowercase(dll) == name; });
    };
    EXPECT_TRUE(imports("kernel32.dll")) << "imports:" << all;
    EXPECT_TRUE(imports("opengl32.dll")) << "draws through Windows' OpenGL; imports:" << all;
}
