// The program's icon, generated at build time from packaging/icons/, laid out
// as _NET_WM_ICON wants it: for each size its width, its height, then its
// pixels row by row as 0xAARRGGBB (straight alpha), one per unsigned long.
#ifndef TORUS_ICON_H
#define TORUS_ICON_H

extern const unsigned long TORUS_ICON[];
extern const int TORUS_ICON_LENGTH;

#endif
