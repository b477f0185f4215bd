// The Windows build as a file: its PE header says a 64-bit console program that
// needs no DLL beyond those Windows itself ships, and its resources carry the
// program's icon and version information.
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

const uint16_t MACHINE_AMD64 = 0x8664;
const uint16_t MAGIC_PE32_PLUS = 0x20b;
const uint16_t SUBSYSTEM_WINDOWS_GUI = 2;
const uint16_t SUBSYSTEM_WINDOWS_CUI = 3;
const uint32_t IMPORT_DIRECTORY = 1;
const uint32_t RESOURCE_DIRECTORY = 2;
const uint32_t DELAY_IMPORT_DIRECTORY = 13;
// Resource types, written as Windows writes a number in place of a name.
const char *const RT_ICON = "#3";
const char *const RT_GROUP_ICON = "#14";
const char *const RT_VERSION = "#16";

// One resource: its type and name ("#N" for a number), its bytes.
struct Resource {
    std::string type;
    std::string name;
    std::vector<unsigned char> data;
};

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

    // Every resource, in the directory's order (named before numbered, as Windows
    // sorts them); of several languages, the first.
    std::vector<Resource> resources() const {
        std::vector<Resource> found;
        const uint32_t root = directoryRva(RESOURCE_DIRECTORY);
        if (root == 0) {
            return found;
        }
        const size_t base = offsetOf(root);
        for (const auto &type : resourceEntries(base, base)) {
            for (const auto &name : resourceEntries(base, base + (type.second & 0x7fffffff))) {
                const auto languages = resourceEntries(base, base + (name.second & 0x7fffffff));
                if (languages.empty() || (languages[0].second & 0x80000000) != 0) {
                    continue;
                }
                const size_t entry = base + languages[0].second;
                const size_t at = offsetOf(u32(entry));
                const size_t length =
                    std::min<size_t>(u32(entry + 4), bytes_.size() - std::min(at, bytes_.size()));
                Resource resource{type.first, name.first, {}};
                resource.data.assign(bytes_.begin() + std::min(at, bytes_.size()),
                                     bytes_.begin() + std::min(at, bytes_.size()) + length);
                found.push_back(resource);
            }
        }
        return found;
    }

  private:
    // The entries of one level of the resource tree: name or "#id", and the
    // offset (from the tree's start) of the next level or, at the last, the data entry.
    std::vector<std::pair<std::string, uint32_t>> resourceEntries(size_t base,
                                                                  size_t directory) const {
        std::vector<std::pair<std::string, uint32_t>> entries;
        const uint32_t count = u16(directory + 12) + u16(directory + 14);
        for (uint32_t i = 0; i < count && directory + 16 + i * 8 < bytes_.size(); ++i) {
            const size_t entry = directory + 16 + i * 8;
            const uint32_t id = u32(entry);
            std::string name;
            if ((id & 0x80000000) != 0) {
                const size_t text = base + (id & 0x7fffffff);
                for (uint16_t c = 0; c < u16(text); ++c) {
                    name += static_cast<char>(u16(text + 2 + c * 2u));
                }
            } else {
                name = "#" + std::to_string(id);
            }
            entries.emplace_back(name, u32(entry + 4));
        }
        return entries;
    }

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

uint32_t le16(const std::vector<unsigned char> &data, size_t at) {
    return at + 1 < data.size() ? data[at] | data[at + 1] << 8 : 0;
}
uint32_t le32(const std::vector<unsigned char> &data, size_t at) {
    return le16(data, at) | le16(data, at + 2) << 16;
}
size_t align4(size_t at) {
    return (at + 3) & ~size_t{3};
}

// UTF-16 text up to its NUL or `end`, as ASCII ('?' for anything beyond).
std::string utf16Text(const std::vector<unsigned char> &data, size_t at, size_t end,
                      size_t *after = nullptr) {
    std::string text;
    for (; at + 1 < std::min(end, data.size()); at += 2) {
        const uint32_t c = le16(data, at);
        if (c == 0) {
            at += 2;
            break;
        }
        text += c < 128 ? static_cast<char>(c) : '?';
    }
    if (after != nullptr) {
        *after = at;
    }
    return text;
}

// What a VS_VERSIONINFO resource holds: the numbers of its fixed part and the
// strings of its StringFileInfo tables.
struct VersionInfo {
    bool fixedPart = false;
    uint32_t fileMs = 0, fileLs = 0, productMs = 0, productLs = 0;
    std::map<std::string, std::string> strings;
};

// One block (length, value length, type, key, value, child blocks), each part
// aligned on 4 bytes; `parents` are the keys of the blocks around it.
void readVersionBlock(const std::vector<unsigned char> &data, size_t at, size_t end,
                      std::vector<std::string> parents, VersionInfo &info) {
    const size_t blockEnd = std::min(end, at + le16(data, at));
    const uint32_t valueLength = le16(data, at + 2);
    const bool text = le16(data, at + 4) == 1; // its value length counts characters
    size_t value = 0;
    const std::string key = utf16Text(data, at + 6, blockEnd, &value);
    value = align4(value);
    const size_t valueEnd = std::min(blockEnd, value + (text ? valueLength * 2 : valueLength));
    if (parents.empty() && key == "VS_VERSION_INFO" && valueLength >= 52 &&
        le32(data, value) == 0xfeef04bd) {
        info.fixedPart = true;
        info.fileMs = le32(data, value + 8);
        info.fileLs = le32(data, value + 12);
        info.productMs = le32(data, value + 16);
        info.productLs = le32(data, value + 20);
    }
    if (parents.size() == 3 && parents[1] == "StringFileInfo") {
        info.strings[key] = utf16Text(data, value, valueEnd);
        return;
    }
    parents.push_back(key);
    for (size_t child = align4(valueEnd); child + 6 < blockEnd;) {
        const uint32_t length = le16(data, child);
        if (length == 0) {
            break;
        }
        readVersionBlock(data, child, blockEnd, parents, info);
        child = align4(child + length);
    }
}

std::vector<unsigned char> fileBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}

// "Copyright: YEAR HOLDER" from the Debian packages' copyright file.
std::string debianCopyrightLine() {
    std::ifstream in(COPYRIGHT_FILE);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, 11, "Copyright: ") == 0) {
            return line;
        }
    }
    return "";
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

// freeglut gives its windows the icon named GLUT_ICON, and Explorer shows the
// first group: the pictures the hicolor theme gets, byte for byte.
TEST_F(WindowsExe, FirstIconGroupIsGlutIconWithTheHicolorPictures) {
    const std::vector<Resource> resources = exe.resources();
    const auto group = std::find_if(resources.begin(), resources.end(),
                                    [](const Resource &r) { return r.type == RT_GROUP_ICON; });
    ASSERT_NE(group, resources.end()) << "no icon group";
    EXPECT_EQ(group->name, "GLUT_ICON");
    const std::vector<unsigned char> &dir = group->data;
    ASSERT_EQ(le16(dir, 2), 1u) << "an icon group's type is 1";
    const uint32_t count = le16(dir, 4);
    ASSERT_GE(dir.size(), 6 + count * 14u) << "the group is cut short";

    std::vector<uint32_t> sizes;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t entry = 6 + i * 14u;
        const uint32_t width = dir[entry] == 0 ? 256 : dir[entry];
        const uint32_t height = dir[entry + 1] == 0 ? 256 : dir[entry + 1];
        EXPECT_EQ(width, height);
        sizes.push_back(width);
        const std::string id = "#" + std::to_string(le16(dir, entry + 12));
        const auto icon = std::find_if(resources.begin(), resources.end(), [&](const Resource &r) {
            return r.type == RT_ICON && r.name == id;
        });
        ASSERT_NE(icon, resources.end()) << "the group names icon " << id << ", which is missing";
        EXPECT_EQ(le32(dir, entry + 8), icon->data.size()) << "icon " << id << "'s size";
        const std::string picture =
            std::string(ICON_DIR) + "/torus-" + std::to_string(width) + ".png";
        EXPECT_TRUE(icon->data == fileBytes(picture)) << "icon " << id << " is not " << picture;
    }
    EXPECT_EQ(sizes, (std::vector<uint32_t>{16, 32, 48, 256}));
}

// What Explorer's Properties show: the program named, the project's version,
// the copyright line the Debian packages carry.
TEST_F(WindowsExe, VersionInformationNamesTheProgramAndItsVersion) {
    const std::vector<Resource> resources = exe.resources();
    const auto version = std::find_if(resources.begin(), resources.end(),
                                      [](const Resource &r) { return r.type == RT_VERSION; });
    ASSERT_NE(version, resources.end()) << "no version information";
    VersionInfo info;
    readVersionBlock(version->data, 0, version->data.size(), {}, info);

    const std::string copyright = debianCopyrightLine();
    ASSERT_FALSE(copyright.empty()) << COPYRIGHT_FILE << " has no Copyright: line";
    const std::string yearAndHolder = copyright.substr(11);
    const std::map<std::string, std::string> expected = {
        {"CompanyName", yearAndHolder.substr(yearAndHolder.find(' ') + 1)},
        {"FileDescription", "Un tore en rotation"},
        {"FileVersion", TORUS_VERSION},
        {"InternalName", "torus"},
        {"LegalCopyright", "Copyright " + yearAndHolder},
        {"OriginalFilename", "torus.exe"},
        {"ProductName", "Torus"},
        {"ProductVersion", TORUS_VERSION}};
    EXPECT_EQ(info.strings, expected);

    ASSERT_TRUE(info.fixedPart) << "no fixed file information";
    unsigned major = 0, minor = 0, patch = 0;
    ASSERT_EQ(std::sscanf(TORUS_VERSION, "%u.%u.%u", &major, &minor, &patch), 3);
    EXPECT_EQ(info.fileMs, major << 16 | minor);
    EXPECT_EQ(info.fileLs, patch << 16);
    EXPECT_EQ(info.productMs, info.fileMs);
    EXPECT_EQ(info.productLs, info.fileLs);
}
