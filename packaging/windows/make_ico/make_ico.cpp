// Build tool: packs PNG pictures into one Windows .ico file, each kept as PNG
// (an entry format Windows has read since Vista), so no image library is needed.
// usage: make_ico OUTPUT.ico PICTURE.png...
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
const size_t ICON_DIR_SIZE = 6;
const size_t ICON_ENTRY_SIZE = 16;

struct Picture {
    std::string path;
    std::vector<unsigned char> bytes;
    unsigned long width = 0;
    unsigned long height = 0;
};

unsigned long bigEndian32(const std::vector<unsigned char> &bytes, size_t at) {
    return static_cast<unsigned long>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 |
           bytes[at + 3];
}

void putLittleEndian(std::vector<unsigned char> &out, unsigned long value, int size) {
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i) & 0xff));
    }
}

// Reads the picture and its size from the header chunk, which PNG puts first.
bool readPicture(Picture &picture) {
    std::ifstream in(picture.path, std::ios::binary);
    picture.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (picture.bytes.size() < 24 ||
        std::memcmp(picture.bytes.data(), PNG_SIGNATURE, sizeof PNG_SIGNATURE) != 0 ||
        std::memcmp(picture.bytes.data() + 12, "IHDR", 4) != 0) {
        std::fprintf(stderr, "%s: not a PNG picture\n", picture.path.c_str());
        return false;
    }
    picture.width = bigEndian32(picture.bytes, 16);
    picture.height = bigEndian32(picture.bytes, 20);
    // An entry stores each side in one byte, 0 meaning 256.
    if (picture.width < 1 || picture.width > 256 || picture.height < 1 || picture.height > 256) {
        std::fprintf(stderr, "%s: %lu x %lu, an icon is 1 to 256 pixels a side\n",
                     picture.path.c_str(), picture.width, picture.height);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.ico PICTURE.png...\n", argv[0]);
        return 2;
    }
    std::vector<Picture> pictures(static_cast<size_t>(argc - 2));
    for (size_t i = 0; i < pictures.size(); ++i) {
        pictures[i].path = argv[i + 2];
        if (!readPicture(pictures[i])) {
            return 1;
        }
    }

    // The directory (reserved, type 1 for icons, count), one entry per
    // picture, then the pictures in the same order.
    std::vector<unsigned char> ico;
    putLittleEndian(ico, 0, 2);
    putLittleEndian(ico, 1, 2);
    putLittleEndian(ico, pictures.size(), 2);
    unsigned long offset = ICON_DIR_SIZE + ICON_ENTRY_SIZE * pictures.size();
    for (const Picture &picture : pictures) {
        putLittleEndian(ico, picture.width & 0xff, 1);
        putLittleEndian(ico, picture.height & 0xff, 1);
        putLittleEndian(ico, 0, 1); // no palette
        putLittleEndian(ico, 0, 1);
        putLittleEndian(ico, 1, 2);  // colour planes
        putLittleEndian(ico, 32, 2); // bits per pixel: RGBA
        putLittleEndian(ico, picture.bytes.size(), 4);
        putLittleEndian(ico, offset, 4);
        offset += static_cast<unsigned long>(picture.bytes.size());
    }
    for (const Picture &picture : pictures) {
        ico.insert(ico.end(), picture.bytes.begin(), picture.bytes.end());
    }

    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char *>(ico.data()), static_cast<std::streamsize>(ico.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: could not be written\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
