#include "tools/locgen/LocationGenerator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "hiddenobject/data/PlayerPace.h"
#include "tools/bake-art/BackgroundPainter.h"
#include "tools/locgen/CoverageGrid.h"
#include "tools/locgen/PlayerModel.h"
#include "tools/locgen/Random.h"

namespace tt::locgen {
namespace {

constexpr float kCell = 0.1f;          // coverage grid cell, world units
constexpr float kEdgeMargin = 0.25f;   // objects keep this far from the bounds
constexpr int kObjectOrderBase = 100;  // drawing orders: scenery below, walkers above
constexpr int kWalkerOrderBase = 5000;

struct Kind {
    std::string name;
    int id = 0;
    int count = 0;
    bool creature = false;
};

struct Area {
    Box box;
    bool rest = false;
    float weight = 0;  // its size, world units squared
    float used = 0;    // outline area of the objects placed in it
    std::vector<Point> clusters;
};

// An object being placed: its kind, sprite, outline and the share it must keep visible.
struct Piece {
    const Kind* kind = nullptr;
    int nestedIn = -1;  // index in `pieces` of the outer object
};

class Builder {
public:
    Builder(const art::Catalogue& c, SpriteBook& sprites, const art::CatalogueTheme& theme,
            std::uint64_t seed, const LevelParams& params)
        : c_(c),
          sprites_(sprites),
          theme_(theme),
          rng_(seed),
          p_(params),
          grid_({-params.width / 2, -params.height / 2, params.width / 2, params.height / 2}, kCell) {}

    LocationPlan Build(int variant) {
        plan_.theme = theme_.name;
        plan_.difficulty = p_.difficulty;
        plan_.width = p_.width;
        plan_.height = p_.height;
        plan_.background = BackgroundSprite(theme_.name, variant);
        plan_.backgroundScaleX = p_.width * art::kBackgroundPixelsPerUnit / art::kBackgroundWidth;
        plan_.backgroundScaleY = p_.height * art::kBackgroundPixelsPerUnit / art::kBackgroundHeight;
        // The widest view shows three fifths of the height; zooming in goes to about a third of it.
        plan_.maxZoom = std::floor(p_.height * 0.30f * 10) / 10;
        plan_.minZoom = std::floor(p_.height * 0.14f * 10) / 10;
        MakeAreas();
        ChooseKinds();
        PlaceScenery();
        PlaceObjects();
        PlaceWalkers();
        for (const Kind& k : kinds_) {
            if (k.count > 0 && goalCounts_.count(k.id)) plan_.goals.push_back({k.id, goalCounts_.at(k.id)});
        }
        return plan_;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(fmt::format("theme \"{}\", level {}: {}", theme_.name, p_.level, what));
    }

    Box ToWorld(const art::AreaFraction& f) const {
        return {(f.x0 - 0.5f) * p_.width, (0.5f - f.y1) * p_.height, (f.x1 - 0.5f) * p_.width,
                (0.5f - f.y0) * p_.height};
    }

    void MakeAreas() {
        for (const art::AreaFraction& f : theme_.areas) {
            Area a;
            a.box = ToWorld(f);
            a.rest = f.rest;
            const float w = a.box.x1 - a.box.x0, h = a.box.y1 - a.box.y0;
            a.weight = w * h;
            const int clusters = std::max(1, static_cast<int>(std::lround(w * h / 14)));
            for (int i = 0; i < clusters; ++i) {
                a.clusters.push_back({rng_.Range(a.box.x0 + w * 0.1f, a.box.x1 - w * 0.1f),
                                      rng_.Range(a.box.y0 + h * 0.2f, a.box.y1 - h * 0.2f)});
            }
            areas_.push_back(std::move(a));
        }
    }

    void ChooseKinds() {
        std::vector<std::string> pool = theme_.objects;
        rng_.Shuffle(pool);
        std::vector<int> goalCounts = GoalCounts(p_);
        if (static_cast<int>(pool.size()) < static_cast<int>(goalCounts.size()) + 3)
            Fail("the theme has too few object kinds");
        std::set<std::string> taken, families;
        auto add = [&](const std::string& name, int count, bool creature) {
            Kind k;
            k.name = name;
            k.id = creature ? c_.creatures.at(name).id : c_.objects.at(name).id;
            k.count = count;
            k.creature = creature;
            kinds_.push_back(k);
            taken.insert(name);
            if (!creature && !c_.objects.at(name).family.empty()) families.insert(c_.objects.at(name).family);
        };
        // Look-alikes (kinds of one family) share a level only when it is a marked hard one.
        auto fits = [&](const std::string& name) {
            const std::string& family = c_.objects.at(name).family;
            return !taken.count(name) && (p_.isHard || family.empty() || !families.count(family));
        };
        // Walking creatures: three of each kind; the first is one of the goals' threes half of the time.
        std::vector<std::string> creatures = theme_.creatures;
        rng_.Shuffle(creatures);
        for (int i = 0; i < p_.walkerKinds && i < static_cast<int>(creatures.size()); ++i) {
            add(creatures[static_cast<size_t>(i)], 3, true);
            if (i == 0 && rng_.Chance(0.5f)) {
                goalCounts_[kinds_.back().id] = 3;
                goalCounts.back() -= 3;
                if (goalCounts.back() == 0) goalCounts.pop_back();
            }
        }
        size_t goal = 0;
        for (const std::string& name : pool) {
            if (goal == goalCounts.size()) break;
            if (!fits(name)) continue;
            add(name, goalCounts[goal], false);
            goalCounts_[kinds_.back().id] = goalCounts[goal++];
        }
        if (goal < goalCounts.size()) Fail("the theme has too few kinds that do not look alike");
        // Decoys: on a hard level look-alikes of the goal kinds first (as it asks), then any others.
        int decoys = 0;
        if (p_.isHard) {
            std::set<std::string> goalFamilies = families;
            const int lookAlikes =
                static_cast<int>(std::lround(static_cast<float>(p_.decoyKinds) * p_.lookAlikeShare));
            for (const std::string& name : pool) {
                if (decoys >= lookAlikes) break;
                const std::string& family = c_.objects.at(name).family;
                if (taken.count(name) || family.empty() || !goalFamilies.count(family)) continue;
                add(name, 3, false);
                ++decoys;
            }
        }
        const size_t firstDecoy = kinds_.size();
        for (const std::string& name : pool) {
            if (decoys >= p_.decoyKinds) break;
            if (!fits(name)) continue;
            add(name, (p_.difficulty > 0.6f && rng_.Chance(0.25f)) ? 6 : 3, false);
            ++decoys;
        }
        // A theme with few kinds apart from each other makes up the clutter with more copies.
        for (size_t k = firstDecoy; decoys < p_.decoyKinds && k < kinds_.size(); ++k, ++decoys)
            kinds_[k].count += 3;
    }

    // Objects never shrink below a comfortable tap target at the default zoom (with a margin).
    float TapFloorScale(const SpriteInfo& info) const {
        const Box box = BoundsOf(info.outline.empty() ? info.Rectangle() : info.outline);
        const float side = std::sqrt(std::max(1e-4f, (box.x1 - box.x0) * (box.y1 - box.y0)));
        const float pixelsPerUnit = pace::kScreenHeight / (2 * plan_.maxZoom);
        return 1.1f * pace::kComfortableTapPoints * pace::kPixelsPerPoint / pixelsPerUnit / side;
    }

    // The sprite's rectangle must stay inside the bounds, so nothing is cut off.
    bool InsideBounds(const SpriteInfo& info, const Pose& pose) const {
        const Box b = plan_.Bounds();
        for (const Point& p : Transform(info.Rectangle(), pose)) {
            if (p.x < b.x0 + kEdgeMargin || p.x > b.x1 - kEdgeMargin || p.y < b.y0 + kEdgeMargin ||
                p.y > b.y1 - kEdgeMargin) {
                return false;
            }
        }
        return true;
    }

    float ScaleFor(const SpriteInfo& info, float longestSide) const {
        return longestSide / std::max(info.WorldWidth(), info.WorldHeight());
    }

    void PlaceScenery() {
        std::vector<std::string> names = theme_.scenery;
        rng_.Shuffle(names);
        const int count = std::min(p_.scenery, static_cast<int>(names.size()));
        for (int i = 0; i < count; ++i) {
            SceneryPlan s;
            s.name = names[static_cast<size_t>(i)];
            s.sprite = ThemeSprite(theme_.name, s.name);
            const SpriteInfo& info = sprites_.Get(s.sprite);
            const Area& area = areas_[static_cast<size_t>(rng_.Int(0, static_cast<int>(areas_.size())))];
            bool placed = false;
            for (int attempt = 0; attempt < 40 && !placed; ++attempt) {
                s.pose.scale = ScaleFor(info, rng_.Range(3.0f, 4.6f));
                s.pose.rotation = rng_.Range(-4, 4);
                // Standing on the area's lower edge, toward its sides.
                const float half = info.WorldHeight() * s.pose.scale / 2;
                const float side = rng_.Chance(0.5f) ? rng_.Range(0, 0.3f) : rng_.Range(0.7f, 1);
                // On a surface it stands on it; on open ground it stands at the back of the area,
                // behind what gathers there.
                const float x = area.box.x0 + (area.box.x1 - area.box.x0) * side;
                s.pose.position = {x, area.box.y1 - (area.box.y1 - area.box.y0) * 0.2f + half * 0.9f};
                if (area.rest) StandOn(area, info, s.pose, 0);
                placed = InsideBounds(info, s.pose);
            }
            if (!placed) continue;
            s.order = i;
            plan_.scenery.push_back(s);
        }
    }

    // Half the tries gather around the area's pile centres, the rest anywhere in the area.
    Point Candidate(const Area& area, bool nearPile) {
        if (!nearPile) return {rng_.Range(area.box.x0, area.box.x1), rng_.Range(area.box.y0, area.box.y1)};
        const Point& centre =
            area.clusters[static_cast<size_t>(rng_.Int(0, static_cast<int>(area.clusters.size())))];
        Point p{centre.x + rng_.Normal(1.8f), centre.y + rng_.Normal(1.0f)};
        p.x = std::clamp(p.x, area.box.x0, area.box.x1);
        p.y = std::clamp(p.y, area.box.y0, area.box.y1);
        return p;
    }

    // Every area gets its share of the objects (by its size, at least two), so the whole
    // scene is busy and not one pile; the order of the shares is shuffled.
    std::vector<int> AreaQuotas(int objects) {
        float total = 0;
        for (const Area& a : areas_) total += a.weight;
        std::vector<int> quota(areas_.size());
        int given = 0;
        for (size_t i = 0; i < areas_.size(); ++i) {
            quota[i] = std::max(
                2, static_cast<int>(std::floor(static_cast<float>(objects) * areas_[i].weight / total)));
            given += quota[i];
        }
        for (size_t i = 0; given < objects; i = (i + 1) % areas_.size(), ++given) ++quota[i];
        std::vector<int> order;
        for (size_t i = 0; i < areas_.size(); ++i)
            order.insert(order.end(), static_cast<size_t>(quota[i]), static_cast<int>(i));
        rng_.Shuffle(order);
        return order;
    }

    Area& PickArea() {
        if (nextArea_ < areaOrder_.size()) return areas_[static_cast<size_t>(areaOrder_[nextArea_])];
        return areas_[static_cast<size_t>(rng_.Int(0, static_cast<int>(areas_.size())))];
    }

    // On a shelf or a table an object stands on the surface, or leans a little higher on the pile.
    void StandOn(const Area& area, const SpriteInfo& info, Pose& pose, float liftScale = 1) {
        float lowest = 1e9f, highest = -1e9f;
        Pose upright = pose;
        upright.position = {0, 0};
        for (const Point& p : Transform(info.Rectangle(), upright))
            lowest = std::min(lowest, p.y), highest = std::max(highest, p.y);
        const float lift = rng_.Range(0, 1) * liftScale;
        pose.position.y = area.box.y0 - lowest * 0.92f + lift * lift * 0.6f * (highest - lowest);
    }

    // Tries poses for one object and keeps the one whose overlap with the pile is nearest the
    // target while every object underneath keeps its visible share. Returns false when none fits.
    bool Place(HiddenObjectPlan& o, const SpriteInfo& info, float size, const Pose* outer) {
        const int owner = static_cast<int>(placed_.size());
        float bestScore = 1e9f;
        const float variety = rng_.Range(0.72f, 1.28f);  // objects of one kind differ in size too
        // Some objects join a pile, the others lie apart; harder levels pile up more.
        const float target = outer                                      ? 0.9f
                             : rng_.Chance(0.3f + 0.5f * p_.difficulty) ? p_.overlapTarget * 1.5f
                                                                        : 0.0f;
        Pose best;
        std::vector<int> bestCells;
        Area* bestArea = nullptr;
        for (int attempt = 0; attempt < 48; ++attempt) {
            Area* area = nullptr;
            Pose pose;
            if (outer) {
                // Nested: smaller, on the outer object, a little off its centre.
                const SpriteInfo& outerInfo =
                    sprites_.Get(plan_.objects[static_cast<size_t>(o.parent)].sprite);
                const float reach =
                    std::min(outerInfo.WorldWidth(), outerInfo.WorldHeight()) * outer->scale * 0.3f;
                pose.position = {outer->position.x + rng_.Range(-reach, reach),
                                 outer->position.y + rng_.Range(-reach, reach)};
                pose.scale = std::max(ScaleFor(info, size * rng_.Range(0.55f, 0.7f)), TapFloorScale(info));
            } else {
                area = attempt < 36 ? &PickArea() : &areas_[static_cast<size_t>(attempt) % areas_.size()];
                pose.position = Candidate(*area, attempt % 2 == 0);
                pose.scale = std::max(ScaleFor(info, size * variety * (attempt < 32 ? 1.0f : 0.85f)),
                                      TapFloorScale(info));
            }
            pose.rotation = rng_.Range(-p_.maxTilt, p_.maxTilt);
            if (area && area->rest) StandOn(*area, info, pose);
            if (!InsideBounds(info, pose)) continue;
            const std::vector<int> cells = grid_.Cells(Transform(info.outline, pose));
            if (cells.empty()) continue;
            const std::vector<int> covered = grid_.WouldCover(cells, owner);
            bool keepsVisible = true;
            int overlap = 0;
            for (int i = 0; i < owner && keepsVisible; ++i) {
                const size_t at = static_cast<size_t>(i);
                overlap += covered[at];
                if (covered[at] == 0) continue;
                const float left = static_cast<float>(grid_.VisibleCells(i) - covered[at]);
                keepsVisible = left >= p_.minVisible * static_cast<float>(ownCells_[at]);
            }
            if (!keepsVisible) continue;
            const float share = static_cast<float>(overlap) / static_cast<float>(cells.size());
            const float score = std::abs(share - target);
            if (score < bestScore) bestScore = score, best = pose, bestCells = cells, bestArea = area;
        }
        if (bestCells.empty()) return false;
        if (bestArea) bestArea->used += static_cast<float>(bestCells.size()) * kCell * kCell;
        if (!outer) ++nextArea_;
        o.pose = best;
        grid_.Paint(bestCells, owner);
        ownCells_.push_back(static_cast<int>(bestCells.size()));
        placed_.push_back(static_cast<int>(plan_.objects.size()));
        return true;
    }

    HiddenObjectPlan Make(const Kind& k) const {
        HiddenObjectPlan o;
        o.name = k.name;
        o.sprite = ThemeSprite(theme_.name, k.name);
        o.idObject = k.id;
        o.collider = sprites_.Get(o.sprite).outline;
        return o;
    }

    void PlaceObjects() {
        std::vector<const Kind*> still;
        for (const Kind& k : kinds_) {
            if (k.creature) continue;
            for (int i = 0; i < k.count; ++i) still.push_back(&k);
        }
        rng_.Shuffle(still);
        areaOrder_ = AreaQuotas(static_cast<int>(still.size()));
        // Some objects go inside others (collected from the innermost out); never inside their own kind.
        std::vector<char> nested(still.size(), 0);
        for (int n = 0, tries = 0; n < p_.nestedObjects && tries < 100; ++tries) {
            const size_t i = static_cast<size_t>(rng_.Int(1, static_cast<int>(still.size())));
            if (nested[i] || nested[i - 1] || still[i] == still[i - 1]) continue;
            nested[i] = 1;  // nested in the object placed just before it
            ++n;
        }
        int order = kObjectOrderBase;
        int lastOuter = -1;
        for (size_t i = 0; i < still.size(); ++i) {
            HiddenObjectPlan o = Make(*still[i]);
            const SpriteInfo& info = sprites_.Get(o.sprite);
            const Pose* outer = nullptr;
            if (nested[i] && lastOuter >= 0) {
                o.parent = lastOuter;
                outer = &plan_.objects[static_cast<size_t>(lastOuter)].pose;
            }
            if (!Place(o, info, p_.objectSize, outer)) {
                if (!outer)
                    Fail(fmt::format("no room left for \"{}\" ({} objects placed)", o.name,
                                     plan_.objects.size()));
                o.parent = -1;  // no fitting spot on the outer object: place it on its own
                if (!Place(o, info, p_.objectSize, nullptr))
                    Fail(fmt::format("no room left for \"{}\"", o.name));
            }
            o.order = order++;
            if (o.parent < 0) lastOuter = static_cast<int>(plan_.objects.size());
            plan_.objects.push_back(std::move(o));
        }
    }

    void PlaceWalkers() {
        // Walkers roam the lowest area (the floor or the near ground), drawn above the piles.
        const Area* floor = &areas_.front();
        for (const Area& a : areas_) {
            if (a.box.y0 < floor->box.y0) floor = &a;
        }
        int order = kWalkerOrderBase;
        for (const Kind& k : kinds_) {
            if (!k.creature) continue;
            const art::CatalogueCreature& creature = c_.creatures.at(k.name);
            for (int i = 0; i < k.count; ++i) {
                HiddenObjectPlan o = Make(k);
                const SpriteInfo& info = sprites_.Get(o.sprite);
                o.walking = true;
                o.speed = creature.speed * rng_.Range(0.8f, 1.2f);
                const int points = rng_.Int(3, 5);
                for (int attempt = 0; attempt < 200 && static_cast<int>(o.path.size()) < points; ++attempt) {
                    Pose pose;
                    pose.scale = std::max(ScaleFor(info, p_.objectSize * 1.1f), TapFloorScale(info));
                    pose.position = {rng_.Range(floor->box.x0, floor->box.x1),
                                     rng_.Range(floor->box.y0, floor->box.y1)};
                    if (!InsideBounds(info, pose)) continue;
                    if (!o.path.empty()) {
                        const Point& last = o.path.back().position;
                        if (std::hypot(pose.position.x - last.x, pose.position.y - last.y) < 2.5f) continue;
                    }
                    if (o.path.empty()) o.pose = pose;
                    o.path.push_back({pose.position, false, {}});
                }
                if (o.path.size() < 2) Fail(fmt::format("no walking room for \"{}\"", o.name));
                for (size_t w = 0; w + 1 < o.path.size(); ++w) o.path[w].next = {static_cast<int>(w + 1)};
                o.order = order++;
                plan_.objects.push_back(std::move(o));
            }
        }
    }

    const art::Catalogue& c_;
    SpriteBook& sprites_;
    const art::CatalogueTheme& theme_;
    Random rng_;
    LevelParams p_;
    CoverageGrid grid_;
    LocationPlan plan_;
    std::vector<Area> areas_;
    std::vector<Kind> kinds_;
    std::map<int, int> goalCounts_;  // object id -> count asked
    std::vector<int> ownCells_;      // per placed (grid owner): its outline's cells
    std::vector<int> placed_;        // grid owner -> index in plan_.objects
    std::vector<int> areaOrder_;     // the area of each object in turn
    size_t nextArea_ = 0;
};

}  // namespace

std::string ThemeSprite(const std::string& theme, const std::string& name) {
    return SpriteBook::Address("atlases/" + art::ThemeAtlasName(theme) + ".json", name);
}

std::string BackgroundSprite(const std::string& theme, int variant) {
    return SpriteBook::Address("backgrounds/" + art::BackgroundName(theme, variant) + ".json", "back");
}

LocationPlan GenerateLocation(const art::Catalogue& catalogue, SpriteBook& sprites, const std::string& theme,
                              int variant, std::uint64_t seed, const LevelParams& params) {
    const art::CatalogueTheme* t = catalogue.FindTheme(theme);
    if (!t) throw std::runtime_error("no theme \"" + theme + "\" in " + catalogue.path.string());
    Builder builder(catalogue, sprites, *t, seed, params);
    LocationPlan plan = builder.Build(variant % std::max(1, t->variants));
    plan.seed = seed;
    return plan;
}

int TimeForLocation(const LocationPlan& plan, const art::Catalogue& catalogue) {
    return pace::TimeLimitSeconds(EstimateEffort(plan, FamiliesById(catalogue)).seconds, plan.difficulty);
}

}  // namespace tt::locgen
