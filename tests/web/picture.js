// Screenshots of the canvas as RGB pictures, and what the end-to-end suite
// measures on them (tests/e2e/torus_session.cpp): the torus's box, its border
// pixels, sameness.
'use strict';
const zlib = require('zlib');

// Decodes the 8-bit, non-interlaced RGB or RGBA PNG that Chromium writes.
function decodePng(buffer) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || interlace !== 0 || (colour !== 2 && colour !== 6)) {
        throw new Error(`PNG not 8-bit RGB(A) non-interlaced: ${depth} ${colour} ${interlace}`);
      }
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rgb = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; ++x) {
      line.copy(rgb, (y * width + x) * 3, x * channels, x * channels + 3);
    }
    previous = line;
  }
  return new Picture(width, height, rgb);
}

class Picture {
  constructor(width, height, rgb) {
    this.width = width;
    this.height = height;
    this.rgb = rgb;
  }
  at(x, y) {
    const i = (y * this.width + x) * 3;
    return [this.rgb[i], this.rgb[i + 1], this.rgb[i + 2]];
  }
  // The background is pure black and every lit or ambient torus pixel is not.
  isTorus(x, y) {
    const i = (y * this.width + x) * 3;
    return this.rgb[i] !== 0 || this.rgb[i + 1] !== 0 || this.rgb[i + 2] !== 0;
  }
  same(other) {
    return this.width === other.width && this.height === other.height && this.rgb.equals(other.rgb);
  }
  // Smallest rectangle holding every torus pixel; inclusive bounds.
  box() {
    let box = null;
    for (let y = 0; y < this.height; ++y) {
      for (let x = 0; x < this.width; ++x) {
        if (!this.isTorus(x, y)) continue;
        if (!box) box = { left: x, top: y, right: x, bottom: y };
        box.left = Math.min(box.left, x);
        box.right = Math.max(box.right, x);
        box.top = Math.min(box.top, y);
        box.bottom = Math.max(box.bottom, y);
      }
    }
    if (!box) return null;
    box.width = box.right - box.left + 1;
    box.height = box.bottom - box.top + 1;
    box.centreX = (box.left + box.right) / 2;
    box.centreY = (box.top + box.bottom) / 2;
    return box;
  }
  pixelsOnBorder() {
    let count = 0;
    for (let y = 0; y < this.height; ++y) {
      for (let x = 0; x < this.width; ++x) {
        const border = x === 0 || y === 0 || x === this.width - 1 || y === this.height - 1;
        if (border && this.isTorus(x, y)) ++count;
      }
    }
    return count;
  }
  // Average colour of the 3 x 3 pixels about (x, y).
  averageAround(x, y) {
    const sum = [0, 0, 0];
    for (let dy = -1; dy <= 1; ++dy) {
      for (let dx = -1; dx <= 1; ++dx) {
        const p = this.at(x + dx, y + dy);
        for (let k = 0; k < 3; ++k) sum[k] += p[k] / 9;
      }
    }
    return { r: sum[0], g: sum[1], b: sum[2] };
  }
  // Middle of the run of torus pixels along one row or column.
  middleOfRun(alongRow, fixed) {
    let first = -1, last = -1;
    const length = alongRow ? this.width : this.height;
    for (let i = 0; i < length; ++i) {
      if (alongRow ? this.isTorus(i, fixed) : this.isTorus(fixed, i)) {
        if (first < 0) first = i;
        last = i;
      }
    }
    return Math.floor((first + last) / 2);
  }
  // Writes a binary PPM, which any image viewer and ImageMagick read.
  ppm() {
    return Buffer.concat([Buffer.from(`P6\n${this.width} ${this.height}\n255\n`), this.rgb]);
  }
}

function describe(box) {
  if (!box) return 'no torus';
  return `box (${box.left}, ${box.top})-(${box.right}, ${box.bottom}) ` +
    `${box.width} x ${box.height}`;
}

module.exports = { decodePng, Picture, describe };
