// Writes the page's icons (a ball leaving a cannon) as PNG files, so no image tool is
// needed: node tools/make-icon.mjs web
import { writeFileSync } from "node:fs";
import { deflateSync } from "node:zlib";

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bytes) => {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
const chunk = (type, data) => {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, "ascii");
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
};

function icon(size) {
  const rows = [];
  const s = size / 100;  // drawn on a 100-unit square; the shapes keep to the maskable safe zone
  for (let y = 0; y < size; ++y) {
    const row = Buffer.alloc(1 + size * 4);
    for (let x = 0; x < size; ++x) {
      const u = x / s, v = y / s;
      let c = [26, 31, 51];  // background
      const inBarrel = Math.abs(u - 50) < 13 && v > 52 && v < 80;
      const inBase = Math.abs(u - 50) < 20 && v >= 76 && v < 84;
      const ball = Math.hypot(u - 50, v - 36) < 12;
      if (inBarrel || inBase) c = [150, 160, 185];
      if (ball) c = [255, 170, 40];
      row.set([...c, 255], 1 + x * 4);
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);  // 8-bit RGBA
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", header),
    chunk("IDAT", deflateSync(Buffer.concat(rows))), chunk("IEND", Buffer.alloc(0))]);
}

const dir = process.argv[2] ?? "web";
for (const size of [192, 512]) writeFileSync(`${dir}/icon-${size}.png`, icon(size));
