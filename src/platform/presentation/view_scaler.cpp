// Each output pixel covers an interval of the source; a source pixel's share is the part of that
// interval it covers. In units of 1/(from x to) of the axis, source pixel j covers
// [j * to, (j + 1) * to) and output pixel i covers [i * from, (i + 1) * from): the shares are
// exact integers before they are brought to 1/65536, and a whole-number factor gives one source
// pixel with the whole share.
#include "platform/presentation/view_scaler.h"

#include <algorithm>

namespace platform::presentation {

namespace {
constexpr uint32_t kWhole = 65536;

uint32_t Blend(const uint32_t* pixels, int step, int count, const uint32_t* shares) {
    if (count == 1) {
        return pixels[0];
    }
    uint32_t r = kWhole / 2, g = kWhole / 2, b = kWhole / 2;
    for (int k = 0; k < count; ++k) {
        uint32_t p = pixels[static_cast<std::ptrdiff_t>(k) * step];
        r += shares[k] * ((p >> 16) & 0xFF);
        g += shares[k] * ((p >> 8) & 0xFF);
        b += shares[k] * (p & 0xFF);
    }
    return ((r >> 16) << 16) | ((g >> 16) << 8) | (b >> 16);
}
}  // namespace

ScaleAxis::ScaleAxis(int from, int to) : from_(std::max(from, 0)), to_(std::max(to, 0)) {
    if (from_ == 0 || to_ == 0) {
        from_ = to_ = 0;
        return;
    }
    first_.resize(static_cast<std::size_t>(to_));
    count_.resize(static_cast<std::size_t>(to_));
    start_.resize(static_cast<std::size_t>(to_));
    const int64_t f = from_;
    const int64_t t = to_;
    for (int i = 0; i < to_; ++i) {
        const int64_t begin = i * f;  // the output pixel's interval
        const int64_t end = begin + f;
        const int first = static_cast<int>(begin / t);
        const int last = static_cast<int>((end - 1) / t);
        first_[static_cast<std::size_t>(i)] = first;
        count_[static_cast<std::size_t>(i)] = last - first + 1;
        start_[static_cast<std::size_t>(i)] = shares_.size();
        uint32_t given = 0;
        for (int j = first; j <= last; ++j) {
            const int64_t covered = std::min(end, (j + 1) * t) - std::max(begin, j * t);
            const auto share = static_cast<uint32_t>((covered * kWhole + f / 2) / f);
            shares_.push_back(share);
            given += share;
        }
        // Rounding leaves the sum a little off 65536: the largest share takes the difference.
        auto largest = std::max_element(
            shares_.begin() + static_cast<std::ptrdiff_t>(start_[static_cast<std::size_t>(i)]),
            shares_.end());
        *largest += kWhole - given;
    }
}

void ScaleAxis::Reach(int begin, int end, int& outBegin, int& outEnd) const {
    begin = std::max(begin, 0);
    end = std::min(end, from_);
    outBegin = outEnd = 0;
    if (begin >= end) {
        return;
    }
    // Both the first and the end of each output pixel's sources grow with the pixel.
    while (outBegin < to_ && First(outBegin) + Count(outBegin) <= begin) {
        ++outBegin;
    }
    outEnd = outBegin;
    while (outEnd < to_ && First(outEnd) < end) {
        ++outEnd;
    }
}

void ViewScaler::Scale(const Pixels& from, const Pixels& to, int outTop, int outBottom) {
    outTop = std::max(outTop, 0);
    outBottom = std::min({outBottom, to.height, rows_.To()});
    if (!Fits(from.width, from.height, to.width, to.height) || outTop >= outBottom) {
        return;
    }
    // The source rows these output rows take from, each scaled across once.
    const int firstRow = rows_.First(outTop);
    const int lastRow = rows_.First(outBottom - 1) + rows_.Count(outBottom - 1) - 1;
    const auto width = static_cast<std::size_t>(to.width);
    across_.resize(static_cast<std::size_t>(lastRow - firstRow + 1) * width);
    for (int y = firstRow; y <= lastRow; ++y) {
        const uint32_t* source = from.data + static_cast<std::ptrdiff_t>(y) * from.pitch;
        uint32_t* out = &across_[static_cast<std::size_t>(y - firstRow) * width];
        for (int x = 0; x < to.width; ++x) {
            out[x] = Blend(source + columns_.First(x), 1, columns_.Count(x), columns_.Shares(x));
        }
    }
    for (int y = outTop; y < outBottom; ++y) {
        const uint32_t* column =
            &across_[static_cast<std::size_t>(rows_.First(y) - firstRow) * width];
        uint32_t* out = to.data + static_cast<std::ptrdiff_t>(y) * to.pitch;
        const int count = rows_.Count(y);
        if (count == 1) {
            std::copy_n(column, width, out);
            continue;
        }
        const uint32_t* shares = rows_.Shares(y);
        for (int x = 0; x < to.width; ++x) {
            out[x] = Blend(column + x, static_cast<int>(width), count, shares);
        }
    }
}

void ScalePixels(const Pixels& from, const Pixels& to) {
    ViewScaler scaler(from.width, from.height, to.width, to.height);
    scaler.Scale(from, to, 0, to.height);
}

}  // namespace platform::presentation
