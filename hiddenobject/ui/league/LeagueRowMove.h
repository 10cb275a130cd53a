#pragma once
// The rules of the league list, apart from its pictures: which row the list starts at, where the
// player's row is while it moves from its old place to its new one, and which row of the new
// table every other slot shows meanwhile. Places and slots are counted from the top; places from
// 1, slots and table rows from 0. Only the player's row changes place: the opponents keep their
// order, so a move of the player from place `from` to place `to` shifts the opponents between the
// two places by one. An opponent the moving row has passed shows its new place, one it has not
// yet passed its old place; every slot shows the place of its own position, so no place is ever
// shown twice and none is missing.
namespace tt {

struct LeagueRowMove {
    int from = 0;  // the place the player's row leaves
    int to = 0;    // the place it comes to rest at

    bool IsMove() const { return from != to; }
    // The place the moving row shows over `slot` (fractional): the slot its middle is over, never
    // outside its way.
    int PlaceOver(float slot) const;
    // The row of the new table shown at the slot of `place` while the moving row shows `moving`;
    // -1 for the moving row's own slot.
    int RowAt(int place, int moving) const;
    // How long the row takes: longer over more places, within [0.6 s, 1.6 s].
    float Duration() const;

    // The first row of the list when it opens with the player at `place`: two rows above it.
    static int FirstRow(int place);
    // The list's scroll offset nearest to `offset` that shows a row spanning [rowStart, rowStart +
    // rowSize) with `margin` to spare on both sides of a `view` (the row's top edge wins when the
    // view is too short), within [0, maxOffset].
    static float KeepInView(float offset, float rowStart, float rowSize, float margin, float view,
                            float maxOffset);
};

}  // namespace tt
