#pragma once
// The index arithmetic of a long list of equal rows: where each row lies, how long the content is, and
// which rows a viewport at some scroll offset shows. Offsets run from the content's start edge.
namespace tt {

struct ListRange {
    int first = 0, last = -1;  // inclusive; empty when last < first
    bool Empty() const { return last < first; }
    bool Contains(int i) const { return i >= first && i <= last; }
};

struct ListWindow {
    int count = 0;
    float itemSize = 100.0f;
    float spacing = 0.0f;
    float padStart = 0.0f, padEnd = 0.0f;

    float Step() const { return itemSize + spacing; }
    float ContentSize() const;
    float ItemStart(int index) const { return padStart + static_cast<float>(index) * Step(); }
    // The largest scroll offset (0 when everything fits).
    float MaxOffset(float viewport) const;
    // Rows overlapping [offset, offset + viewport), widened by `extra` rows on each side.
    ListRange Visible(float offset, float viewport, int extra = 0) const;
    // The offset that shows `index` at the start edge, within [0, MaxOffset].
    float OffsetFor(int index, float viewport) const;
};

}  // namespace tt
