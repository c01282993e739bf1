#include "platform/render/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <system_error>
#include <thread>

#include "platform/render/PixelImage.h"

namespace pv {

namespace {

// What libpng's fast setting wrote: no row filter, zlib level 3.
constexpr int LEVEL = 3;

struct Band {
  int firstRow = 0, rows = 0;
  bool last = false;
  std::vector<uint8_t> deflated;
  uLong adler = 1;
  bool ok = false;
};

// Raw deflate of the band's rows, each behind its filter byte (none). A band that is not the
// last ends in a sync flush: byte-aligned and not final, so the next band's stream continues it.
void Compress(const PixelImage& image, Band& band) {
  z_stream z{};
  if (deflateInit2(&z, LEVEL, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  const size_t rowBytes = static_cast<size_t>(image.width) * 4;
  band.deflated.resize(deflateBound(&z, (rowBytes + 1) * band.rows) + 16);
  z.next_out = band.deflated.data();
  z.avail_out = static_cast<uInt>(band.deflated.size());
  Bytef noFilter = 0;
  bool ok = true;
  for (int r = 0; r < band.rows && ok; ++r) {
    const Bytef* row = image.pixels.data() + static_cast<size_t>(band.firstRow + r) * rowBytes;
    band.adler = adler32(band.adler, &noFilter, 1);
    band.adler = adler32(band.adler, row, static_cast<uInt>(rowBytes));
    z.next_in = &noFilter;
    z.avail_in = 1;
    ok = deflate(&z, Z_NO_FLUSH) == Z_OK;
    z.next_in = const_cast<Bytef*>(row);
    z.avail_in = static_cast<uInt>(rowBytes);
    const bool end = r + 1 == band.rows;
    const int flush = !end ? Z_NO_FLUSH : band.last ? Z_FINISH : Z_SYNC_FLUSH;
    const int rc = ok ? deflate(&z, flush) : Z_STREAM_ERROR;
    ok = ok && (flush == Z_FINISH ? rc == Z_STREAM_END : rc == Z_OK) && z.avail_in == 0;
  }
  band.deflated.resize(z.total_out);
  band.ok = ok;
  deflateEnd(&z);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
template <class Fill>
void Chunk(std::vector<uint8_t>& out, const char* type, Fill fill) {
  const size_t at = out.size();
  Put32(out, 0);
  out.insert(out.end(), type, type + 4);
  fill(out);
  const size_t length = out.size() - at - 8;
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
  Put32(out, static_cast<uint32_t>(crc32(0, out.data() + at + 4, static_cast<uInt>(length + 4))));
}

}  // namespace

std::vector<uint8_t> PngEncoder::Encode(const PixelImage& image, int bands) {
  if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) return {};
  if (bands <= 0) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    bands = std::min({MAX_BANDS, cores, image.height / MIN_BAND_ROWS});
  }
  bands = std::clamp(bands, 1, image.height);
  std::vector<Band> parts(static_cast<size_t>(bands));
  for (int i = 0; i < bands; ++i) {
    parts[i].firstRow = image.height * i / bands;
    parts[i].rows = image.height * (i + 1) / bands - parts[i].firstRow;
    parts[i].last = i + 1 == bands;
  }
  {
    std::vector<std::jthread> helpers;
    int i = 1;
    try {
      for (; i < bands; ++i) helpers.emplace_back([&image, &band = parts[i]] { Compress(image, band); });
    } catch (const std::system_error&) {
      for (; i < bands; ++i) Compress(image, parts[i]);  // no thread to spare: here, one after another
    }
    Compress(image, parts[0]);
  }
  size_t total = 0;
  for (const Band& b : parts) {
    if (!b.ok) return {};
    total += b.deflated.size();
  }

  std::vector<uint8_t> out;
  out.reserve(total + 64);
  static const uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  out.insert(out.end(), std::begin(SIGNATURE), std::end(SIGNATURE));
  Chunk(out, "IHDR", [&](std::vector<uint8_t>& o) {
    Put32(o, static_cast<uint32_t>(image.width));
    Put32(o, static_cast<uint32_t>(image.height));
    o.insert(o.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  });
  Chunk(out, "IDAT", [&](std::vector<uint8_t>& o) {
    o.insert(o.end(), {0x78, 0x5e});  // zlib: deflate with a 32 KB window, fast compression
    uLong adler = 1;
    for (const Band& b : parts) {
      o.insert(o.end(), b.deflated.begin(), b.deflated.end());
      const z_off_t length = static_cast<z_off_t>(b.rows) * (static_cast<z_off_t>(image.width) * 4 + 1);
      adler = adler32_combine(adler, b.adler, length);
    }
    Put32(o, static_cast<uint32_t>(adler));
  });
  Chunk(out, "IEND", [](std::vector<uint8_t>&) {});
  return out;
}

}  // namespace pv
