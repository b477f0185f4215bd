// What the window tells an X11 desktop: the class its desktop entry names, and
// the icon, pixel for pixel the pictures the packages install (under Wine, the
// one the Windows build carries as a resource, made from the same pictures).
#include "torus_session.h"
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <cstring>
#include <png.h>
#include <sstream>

namespace {

// The value of KEY= in the desktop entry's main group.
std::string desktopEntryValue(const std::string &key) {
    std::istringstream entry(readFile(DESKTOP_ENTRY));
    std::string line;
    while (std::getline(entry, line)) {
        if (line.compare(0, key.size() + 1, key + "=") == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return "";
}

// The PNG's pixels as 0xAARRGGBB, or nothing when it cannot be read.
std::vector<unsigned long> pngPixels(const std::string &path, unsigned &width, unsigned &height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    std::vector<unsigned long> argb;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return argb;
    }
    image.format = PNG_FORMAT_ARGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return argb;
    }
    width = image.width;
    height = image.height;
    for (size_t i = 0; i < bytes.size(); i += 4) {
        argb.push_back((static_cast<unsigned long>(bytes[i]) << 24) | (bytes[i + 1] << 16) |
                       (bytes[i + 2] << 8) | bytes[i + 3]);
    }
    return argb;
}

} // namespace

using DesktopE2E = TorusSession;

TEST_F(DesktopE2E, WindowClassIsTheDesktopEntrysStartupWMClass) {
    const std::string entryClass = desktopEntryValue("StartupWMClass");
    ASSERT_FALSE(entryClass.empty()) << DESKTOP_ENTRY << " names no StartupWMClass";
    XClassHint hint;
    ASSERT_TRUE(XGetClassHint(display, window, &hint)) << "the window has no WM_CLASS";
    const std::string name = hint.res_name, windowClass = hint.res_class;
    XFree(hint.res_name);
    XFree(hint.res_class);
    EXPECT_EQ(windowClass, entryClass);
    EXPECT_EQ(name, desktopEntryValue("Exec")) << "instance name: the command";
}

TEST_F(DesktopE2E, WindowIconIsTheInstalledPictures) {
    const Atom iconAtom = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    ASSERT_EQ(XGetWindowProperty(display, window, iconAtom, 0, 1L << 24, False, XA_CARDINAL, &type,
                                 &format, &count, &after, &data),
              Success);
    ASSERT_NE(data, nullptr) << "the window has no _NET_WM_ICON";
    // Xlib hands 32-bit items over as longs, sign-extended: keep the low 32 bits.
    std::vector<unsigned long> icon;
    for (unsigned long i = 0; i < count; ++i) {
        icon.push_back(reinterpret_cast<unsigned long *>(data)[i] & 0xffffffffUL);
    }
    XFree(data);
    ASSERT_EQ(format, 32);

    // Each size in turn: width, height, then its pixels, equal to packaging/icons/torus-W.png.
    int sizes = 0;
    for (size_t at = 0; at < icon.size();) {
        ASSERT_LE(at + 2, icon.size()) << "a size cut short at item " << at;
        const unsigned long width = icon[at], height = icon[at + 1];
        SCOPED_TRACE("icon " + std::to_string(width) + " x " + std::to_string(height));
        EXPECT_EQ(width, height) << "hicolor sizes are square";
        const std::string path = std::string(ICON_DIR) + "/torus-" + std::to_string(width) + ".png";
        unsigned pngWidth = 0, pngHeight = 0;
        const std::vector<unsigned long> expected = pngPixels(path, pngWidth, pngHeight);
        ASSERT_FALSE(expected.empty()) << "no picture " << path << " for this size";
        ASSERT_EQ(pngWidth, width);
        ASSERT_EQ(pngHeight, height);
        ASSERT_LE(at + 2 + width * height, icon.size()) << "pixels cut short";
        const std::vector<unsigned long> pixels(icon.begin() + at + 2,
                                                icon.begin() + at + 2 + width * height);
        EXPECT_TRUE(pixels == expected) << "the pixels differ from " << path;
        at += 2 + width * height;
        ++sizes;
    }
    // Wine hands the desktop the one size Windows' window class holds, 32 x 32.
    EXPECT_GE(sizes, programIsWindows() ? 1 : 2) << "a small and a larger size at least";
}
