#pragma once
// The rules of the slot row, apart from its pictures and animations: which content moves where
// when equal objects are grouped, which slots merge, how the row closes up, and when it is stuck.
// A slot holds the object reserved for it from the moment the object is tapped; the object has
// `landed` once it arrived. Only landed objects merge: a merge never empties a slot whose object
// is still in the air. The row is stuck only when it is full of landed objects of which no three
// are equal.
#include <vector>

namespace tt {

struct SlotContent {
    int idObject = -1;
    int idSpawn = -1;
    bool landed = false;
    bool Empty() const { return idObject == -1; }
    bool operator==(const SlotContent&) const = default;
};

// The content of `from` goes to `to`.
struct SlotMove {
    int from = 0;
    int to = 0;
    SlotContent carried;
};

// Every slot of an id that merges (left to right; the first three are left, centre and right).
struct SlotMerge {
    int idObject = -1;
    std::vector<int> slots;
};

namespace slot_row {

// Equal objects side by side, in the order their first object appears: the moves that make it so.
// Only occupied slots are read and written.
std::vector<SlotMove> Grouping(const std::vector<SlotContent>& row);
// Each destination takes what its move carries.
void Apply(std::vector<SlotContent>& row, const std::vector<SlotMove>& moves);
// The ids with three or more landed objects, in the order their first object appears.
std::vector<SlotMerge> Merges(const std::vector<SlotContent>& row);
// Full of landed objects, none of them three times.
bool IsStuck(const std::vector<SlotContent>& row);
// Closes the gaps from the left, moving content at once; returns the moves made.
std::vector<SlotMove> Compaction(std::vector<SlotContent>& row);
int Occupied(const std::vector<SlotContent>& row);
// More occupied slots than the count minus three: the nearly-full warning.
bool IsNearlyFull(const std::vector<SlotContent>& row);

}  // namespace slot_row
}  // namespace tt
