// Device-independent bitmaps: StretchDIBits and TDib.
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/picture_cache.h"
#include "platform/gdi/pixel_fill.h"
#include "platform/gdi/raster_ops.h"

namespace {

// Bounds both sides of a DIB, which keeps the stride and row offset products small.
constexpr long long kMaxSide = 16384;

// Reads pixels of an uncompressed DIB by column and row (row 0 at the top).
class DibReader {
  public:
    // Takes the geometry and colour table from the header and must return true before Row or Pixel
    // is used. The bits pointer is kept, not copied, and no buffer size is known here, so the
    // caller must supply as many bytes as the header implies.
    bool Open(const void* bits, const BITMAPINFO* info) {
        if (bits == nullptr || info == nullptr) {
            return false;
        }
        const BITMAPINFOHEADER& h = info->bmiHeader;
        width_ = h.biWidth;
        // Widened before the sign is dropped, so that even the most negative 32-bit height can be
        // negated.
        long long height = h.biHeight;
        bottomUp_ = height > 0;
        height_ = height < 0 ? -height : height;
        bitCount_ = h.biBitCount;
        if (width_ <= 0 || height_ <= 0 || width_ > kMaxSide || height_ > kMaxSide) {
            return false;
        }
        if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && bitCount_ == 32)) {
            return false;
        }
        if (bitCount_ != 1 && bitCount_ != 4 && bitCount_ != 8 && bitCount_ != 24 &&
            bitCount_ != 32) {
            return false;
        }
        bits_ = static_cast<const unsigned char*>(bits);
        // Rows are padded to whole 32-bit words. Five pixels of 24 bits need 120 bits: (120 + 31)
        // / 32 = 4 words, a stride of 16 bytes for 15 bytes of pixels.
        stride_ = ((width_ * bitCount_ + 31) / 32) * 4;
        // All 256 entries are read whatever biClrUsed says, so the info must really have room for
        // the full table. In return every index Pixel can extract has an entry.
        if (bitCount_ <= 8) {
            for (int i = 0; i < 256; ++i) {
                const RGBQUAD& q = info->bmiColors[i];
                palette_[i] = (uint32_t{q.rgbRed} << 16) | (uint32_t{q.rgbGreen} << 8) | q.rgbBlue;
            }
        }
        return true;
    }
    long long Width() const { return width_; }
    long long Height() const { return height_; }
    bool Is32() const { return bitCount_ == 32; }
    bool BottomUp() const { return bottomUp_; }

    // Turns a row counted from the top into its stored place: in a bottom-up picture of height
    // 100, row 0 is stored row 99. The row is not checked, so callers test it against Height
    // first.
    const unsigned char* Row(long long y) const {
        long long stored = bottomUp_ ? height_ - 1 - y : y;
        return bits_ + stored * stride_;
    }
    uint32_t Pixel(const unsigned char* row, long long x) const {
        switch (bitCount_) {
            case 1:
                // The highest bit is the leftmost pixel: x = 10 reads byte 1 and shifts it right
                // by 7 - 2 = 5.
                return palette_[(row[x >> 3] >> (7 - (x & 7))) & 1];
            case 4:
                // The left pixel of each pair is in the high four bits: x = 4 takes the high half
                // of byte 2, x = 5 the low half.
                return palette_[(x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4];
            case 8:
                return palette_[row[x]];
            case 24:
                // Bytes are stored blue, green, red.
                return (uint32_t{row[3 * x + 2]} << 16) | (uint32_t{row[3 * x + 1]} << 8) |
                       row[3 * x];
            default: {
                uint32_t v;
                // Copied bytewise because the caller's bits need not be aligned for a 32-bit read.
                // The top byte is then masked off to leave 0x00RRGGBB.
                std::memcpy(&v, row + 4 * x, 4);
                return v & 0xFFFFFFu;
            }
        }
    }
    // Source rows count from the bottom of a bottom-up picture.
    long long TopOfSource(long long srcY, long long srcHeight) const {
        return bottomUp_ ? height_ - srcY - srcHeight : srcY;
    }

  private:
    const unsigned char* bits_ = nullptr;
    long long width_ = 0, height_ = 0, stride_ = 0;
    int bitCount_ = 0;
    bool bottomUp_ = true;
    uint32_t palette_[256] = {};
};

// A negative size runs from `start` backwards: the same span forwards, with the mirroring flipped.
void Unmirror(long long& start, long long& size, bool& mirror) {
    if (size < 0) {
        start += size + 1;
        size = -size;
        mirror = !mirror;
    }
}

// The last stretch of a decoded picture that covered its whole destination with plain copies,
// kept as its distinct destination rows: a background stretched over the client on every paint
// becomes one row copy per row.
struct StretchedPicture {
    std::shared_ptr<const platform::Surface> picture;  // keeps the pixels and their address
    bool bottomUp = false;  // as the stretch read them (the picture itself is top-down)
    long long srcX = 0, srcWidth = 0, top = 0, srcHeight = 0, destWidth = 0, destHeight = 0;
    bool mirrorX = false, mirrorY = false;
    std::vector<uint32_t> rows;  // destWidth pixels for each distinct source row
    std::vector<int> rowOf;      // for each destination row, its row in `rows`; -1 for none

    // Compares everything that shapes the stored rows. The destination position and clipping are
    // left out on purpose, since they only select a part of the rows at copy time. Comparing the
    // address is enough to identify the picture because the held reference keeps that memory from
    // being reused.
    bool Holds(const void* bits, long long width, long long height, bool up, long long sx,
               long long sw, long long t, long long sh, long long dw, long long dh, bool mx,
               bool my) const {
        return picture && picture->pixels.data() == bits && picture->width == width &&
               picture->height == height && bottomUp == up && srcX == sx && srcWidth == sw &&
               top == t && srcHeight == sh && destWidth == dw && destHeight == dh &&
               mirrorX == mx && mirrorY == my;
    }
};

// A single entry shared by all contexts: a stretch with another picture or size replaces it, and
// two alternating stretches rebuild it each time.
StretchedPicture& LastStretch() {
    static StretchedPicture last;
    return last;
}

}  // namespace

int StretchDIBits(HDC dc, int destX, int destY, int destWidth, int destHeight, int srcX, int srcY,
                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info,
                  UINT /*usage*/, DWORD rop) {
    using platform::Clamp16;
    // Must come before any pixel is written, as it may give a shared bitmap its own surface.
    platform::Surface* target = platform::TargetSurface(dc);
    DibReader dib;
    if (target == nullptr || !dib.Open(bits, info)) {
        return 0;
    }
    long long dx = Clamp16(destX), dy = Clamp16(destY), dw = Clamp16(destWidth),
              dh = Clamp16(destHeight);
    long long sx = Clamp16(srcX), sy = Clamp16(srcY), sw = Clamp16(srcWidth),
              sh = Clamp16(srcHeight);
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) {
        return 0;
    }
    // Negative sizes mirror the picture.
    bool mirrorX = false, mirrorY = false;
    // Each axis combines its destination and source signs into one flag. From here on all sizes
    // are positive, which the scaling divisions and loops below rely on.
    Unmirror(dx, dw, mirrorX);
    Unmirror(sx, sw, mirrorX);
    Unmirror(dy, dh, mirrorY);
    Unmirror(sy, sh, mirrorY);
    // Needs the source height already made positive, so it follows the Unmirror calls.
    long long top = dib.TopOfSource(sy, sh);
    platform::RasterOp op(rop);
    // A null brush or no brush counts as a pattern of zero bits.
    uint32_t pattern = (dc->brush != nullptr && !dc->brush->null) ? dc->brush->pixel : 0;

    // Nearest neighbour: each destination pixel takes the source pixel under its centre. Pixels
    // whose source lies outside the picture stay as they were.
    static std::vector<long long> columns;
    columns.resize(static_cast<size_t>(dw));
    for (long long i = 0; i < dw; ++i) {
        // Doubling both sides puts the half-pixel centre into whole numbers. With sw = 2 and dw =
        // 4 the offsets are 2/8, 6/8, 10/8 and 14/8, so 0, 0, 1, 1; mirrored they become 1, 1, 0,
        // 0. The offset stays below sw, but sx can still move the column outside the picture.
        long long offset = (2 * i + 1) * sw / (2 * dw);
        columns[i] = sx + (mirrorX ? sw - 1 - offset : offset);
    }
    // Clips in destination-relative steps: dx = -5 starts at step 5, and dx = 80 on a target 100
    // wide ends at step 20. If nothing is visible, last is not above first and the loops do not
    // run.
    long long firstX = std::max(0LL, -dx), lastX = std::min(dw, target->width - dx);
    long long firstY = std::max(0LL, -dy), lastY = std::min(dh, target->height - dy);
    // Table 0xCC yields the source bits whatever the pattern and destination hold, so pixels can
    // be copied without reading the target.
    bool plainCopy = op.Table() == 0xCC;
    // Looks at visible columns only, as it decides whether a finished row of this call may be
    // repeated.
    bool everyColumnInside = true;
    for (long long i = firstX; i < lastX; ++i) {
        everyColumnInside = everyColumnInside && columns[i] >= 0 && columns[i] < dib.Width();
    }
    if (plainCopy && dib.Is32() && firstX < lastX && firstY < lastY) {
        StretchedPicture& last = LastStretch();
        if (!last.Holds(bits, dib.Width(), dib.Height(), dib.BottomUp(), sx, sw, top, sh, dw, dh,
                        mirrorX, mirrorY)) {
            // Emptied first, so that a stretch that does not qualify leaves no picture behind and
            // falls through to the general loop.
            last = StretchedPicture{};
            // Unlike everyColumnInside this tests the whole width, clipped or not, because the
            // stored rows may be reused at another position that shows other columns.
            bool allColumns = true;
            for (long long i = 0; i < dw; ++i) {
                allColumns = allColumns && columns[i] >= 0 && columns[i] < dib.Width();
            }
            // Only pixels found as a decoded picture are kept. Other callers' bits could change or
            // be freed between calls, and nothing here would notice.
            std::shared_ptr<const platform::Surface> picture =
                allColumns ? platform::DecodedPictureAt(bits) : nullptr;
            // The header must describe the picture's real size, or the cached geometry would not
            // match the pixels held.
            if (picture && picture->width == dib.Width() && picture->height == dib.Height()) {
                last = StretchedPicture{picture, dib.BottomUp(), sx,      sw, top, sh, dw,
                                        dh,      mirrorX,        mirrorY, {}, {}};
                // Which source row each destination row shows, then each distinct one once.
                last.rowOf.assign(static_cast<size_t>(dh), -1);
                std::vector<long long> sourceRows;
                for (long long j = 0; j < dh; ++j) {
                    long long offset = (2 * j + 1) * sh / (2 * dh);
                    long long row = top + (mirrorY ? sh - 1 - offset : offset);
                    if (row < 0 || row >= dib.Height()) {
                        continue;
                    }
                    // Rows only move one way as j grows, so equal rows are neighbours and
                    // comparing with the last one finds every repeat. Stretching 2 rows to 4 gives
                    // 0, 0, 1, 1: two rows stored, with rowOf holding the same four numbers.
                    if (sourceRows.empty() || sourceRows.back() != row) {
                        sourceRows.push_back(row);
                    }
                    // Rows outside the picture never reach this line and keep their -1, so the
                    // copy below leaves their destination untouched.
                    last.rowOf[j] = static_cast<int>(sourceRows.size()) - 1;
                }
                // Sized for the full destination width, not the clipped part, so any later
                // clipping can be served.
                last.rows.resize(sourceRows.size() * static_cast<size_t>(dw));
                uint32_t* out = last.rows.data();
                for (long long row : sourceRows) {
                    const unsigned char* in = dib.Row(row);
                    for (long long i = 0; i < dw; ++i) {
                        *out++ = dib.Pixel(in, columns[i]);
                    }
                }
            }
        }
        if (last.picture) {
            for (long long j = firstY; j < lastY; ++j) {
                int at = last.rowOf[j];
                if (at >= 0) {
                    // The stored row and the destination start at the same clipped step, firstX,
                    // so each pixel lands where the general loop would put it.
                    const uint32_t* in = last.rows.data() + static_cast<size_t>(at) * dw;
                    std::copy(in + firstX, in + lastX,
                              &target->At(0, static_cast<int>(dy + j)) + dx + firstX);
                }
            }
            platform::NoteDrawn(dc, static_cast<int>(dy + firstY), static_cast<int>(dy + lastY));
            // The unclipped height is returned, even if only some rows were visible; the general
            // path does the same.
            return static_cast<int>(dh);
        }
    }
    // No valid row is negative, so the first row drawn never matches and previousOut is set before
    // it is read.
    long long previousRow = -1;
    uint32_t* previousOut = nullptr;
    for (long long j = firstY; j < lastY; ++j) {
        long long offset = (2 * j + 1) * sh / (2 * dh);
        long long row = top + (mirrorY ? sh - 1 - offset : offset);
        if (row < 0 || row >= dib.Height()) {
            continue;
        }
        uint32_t* out = &target->At(0, static_cast<int>(dy + j));
        // A stretched copy repeats rows: the row below takes the finished row above.
        if (plainCopy && everyColumnInside && row == previousRow) {
            std::copy(previousOut + dx + firstX, previousOut + dx + lastX, out + dx + firstX);
            continue;
        }
        const unsigned char* in = dib.Row(row);
        // Reads whole pixels directly when the row is aligned for it; other rows, depths and
        // operations go through Pixel.
        if (plainCopy && dib.Is32() && reinterpret_cast<uintptr_t>(in) % alignof(uint32_t) == 0) {
            const auto* pixels = reinterpret_cast<const uint32_t*>(in);
            for (long long i = firstX; i < lastX; ++i) {
                long long column = columns[i];
                if (column >= 0 && column < dib.Width()) {
                    out[dx + i] = pixels[column] & 0xFFFFFFu;
                }
            }
        } else {
            for (long long i = firstX; i < lastX; ++i) {
                long long column = columns[i];
                if (column < 0 || column >= dib.Width()) {
                    continue;
                }
                uint32_t source = dib.Pixel(in, column);
                uint32_t& d = out[dx + i];
                // Other operations combine the brush, the source and the pixel already there, so d
                // is read before it is replaced.
                d = plainCopy ? source : op.Apply(pattern, source, d);
            }
        }
        previousRow = row;
        previousOut = out;
    }
    platform::NoteDrawn(dc, static_cast<int>(dy + firstY), static_cast<int>(dy + lastY));
    return static_cast<int>(dh);
}

// ---- TDib
// ----------------------------------------------------------------------------------------

struct TDib::Impl {
    std::shared_ptr<platform::Surface> picture;
    BITMAPINFO info{};
};

// A resource that gives no picture still leaves a usable object: sizes are 0, GetBits is null, and
// StretchDIBits draws nothing and returns 0.
TDib::TDib(HINSTANCE /*module*/, const char* resourceName) : impl_(new Impl) {
    impl_->picture = platform::DecodedPicture(platform::ResourceKind::Bitmap, resourceName);
    BITMAPINFOHEADER& h = impl_->info.bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biPlanes = 1;
    h.biBitCount = 32;
    h.biCompression = BI_RGB;
    if (impl_->picture) {
        // Our decoded pixels are 32-bit rows, top row first: a top-down DIB.
        h.biWidth = impl_->picture->width;
        // The minus sign marks the rows as top-down, so DibReader does not flip them.
        h.biHeight = -impl_->picture->height;
        h.biSizeImage = static_cast<DWORD>(impl_->picture->pixels.size() * 4);
    }
}

// Only this object's reference to the picture goes; other holders keep the pixels.
TDib::~TDib() {
    delete impl_;
}

int TDib::Width() const {
    return impl_->picture ? impl_->picture->width : 0;
}

int TDib::Height() const {
    return impl_->picture ? impl_->picture->height : 0;
}

// Returns the picture's own pixels rather than a copy, which lets StretchDIBits look them up by
// address and keep the stretched rows.
const void* TDib::GetBits() const {
    return impl_->picture ? impl_->picture->pixels.data() : nullptr;
}

const BITMAPINFO* TDib::GetInfo() const {
    return &impl_->info;
}
