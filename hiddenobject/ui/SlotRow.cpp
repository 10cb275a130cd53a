/*
 * Plans the changes of the slot row on plain snapshots, without touching objects or icons. The
 * caller plays the returned moves and merges and reads a fresh row between the steps.
 */
#include "hiddenobject/ui/SlotRow.h"

#include <algorithm>
#include <map>

namespace tt::slot_row {

// Equal objects gather behind the first of their kind, and the same slots stay occupied. For A B _
// A B the order becomes slots 0, 3, 1, 4, which gives two moves: 3 to 1 with A and 1 to 3 with B.
// Objects still in flight take part.
std::vector<SlotMove> Grouping(const std::vector<SlotContent>& row) {
    std::vector<int> occupied;
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
        if (!row[static_cast<std::size_t>(i)].Empty()) occupied.push_back(i);
    }
    std::vector<int> grouped;
    std::vector<bool> taken(row.size(), false);
    for (std::size_t k = 0; k < occupied.size(); ++k) {
        const int slot = occupied[k];
        if (taken[static_cast<std::size_t>(slot)]) continue;
        taken[static_cast<std::size_t>(slot)] = true;
        grouped.push_back(slot);
        for (std::size_t j = k + 1; j < occupied.size(); ++j) {
            const int later = occupied[j];
            if (!taken[static_cast<std::size_t>(later)] && row[static_cast<std::size_t>(later)].idObject ==
                                                               row[static_cast<std::size_t>(slot)].idObject) {
                taken[static_cast<std::size_t>(later)] = true;
                grouped.push_back(later);
            }
        }
    }
    std::vector<SlotMove> moves;
    for (std::size_t k = 0; k < occupied.size(); ++k) {
        if (grouped[k] != occupied[k])
            moves.push_back({grouped[k], occupied[k], row[static_cast<std::size_t>(grouped[k])]});
    }
    return moves;
}

void Apply(std::vector<SlotContent>& row, const std::vector<SlotMove>& moves) {
    // Each move carries its content, so a swap survives being applied one move at a time. Sources
    // are not emptied.
    for (const SlotMove& m : moves) row[static_cast<std::size_t>(m.to)] = m.carried;
}

std::vector<SlotMerge> Merges(const std::vector<SlotContent>& row) {
    std::vector<SlotMerge> merges;
    std::vector<int> order;
    std::map<int, std::vector<int>> landed;
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
        const SlotContent& c = row[static_cast<std::size_t>(i)];
        if (c.Empty() || !c.landed) continue;
        // The map sorts by id, so this list keeps the order in which the objects appear in the
        // row.
        if (!landed.contains(c.idObject)) order.push_back(c.idObject);
        landed[c.idObject].push_back(i);
    }
    for (int id : order) {
        if (landed[id].size() >= 3) merges.push_back({id, landed[id]});
    }
    return merges;
}

// True for a row that is full, landed and without three equal objects, such as A A B B C C D. An
// empty slot or a flight makes it false, as the row can still change.
bool IsStuck(const std::vector<SlotContent>& row) {
    std::map<int, int> counts;
    for (const SlotContent& c : row) {
        if (c.Empty() || !c.landed) return false;
        if (++counts[c.idObject] >= 3) return false;
    }
    return !row.empty();
}

// Also changes the row it is given, so each move sees the gaps left by those before it. X _ _ Y Z
// gives 3 to 1 and then 4 to 2.
std::vector<SlotMove> Compaction(std::vector<SlotContent>& row) {
    std::vector<SlotMove> moves;
    for (int i = 1; i < static_cast<int>(row.size()); ++i) {
        if (row[static_cast<std::size_t>(i)].Empty()) continue;
        int free = -1;
        for (int j = 0; j < i; ++j) {
            if (row[static_cast<std::size_t>(j)].Empty()) {
                free = j;
                break;
            }
        }
        if (free < 0) continue;
        moves.push_back({i, free, row[static_cast<std::size_t>(i)]});
        row[static_cast<std::size_t>(free)] = row[static_cast<std::size_t>(i)];
        row[static_cast<std::size_t>(i)] = SlotContent{};
    }
    return moves;
}

int Occupied(const std::vector<SlotContent>& row) {
    return static_cast<int>(
        std::count_if(row.begin(), row.end(), [](const SlotContent& c) { return !c.Empty(); }));
}

bool IsNearlyFull(const std::vector<SlotContent>& row) {
    // True with at most two slots free: for 7 slots, from 5 occupied. The size is cast to int
    // because an unsigned subtraction would wrap for rows shorter than three.
    return Occupied(row) > static_cast<int>(row.size()) - 3;
}

}  // namespace tt::slot_row
