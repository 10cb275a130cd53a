#pragma once
// The fields of a data kind, listed once. Each kind has three types: its interface, the packaged
// record (read from assets/data) and the remote twin (gamecore/data/remote). All three are written
// from one list in the interface's header, so that a field is named in one place:
//
//     #define TT_ADS_FIELDS(FIELD, KEPT)  (each line ending in a backslash)
//         KEPT(id, Id, Copied)
//         FIELD(std::int32_t, reward, Reward, Config) /* coins per rewarded view */
//
// FIELD(getter type, member, Getter, how): a property the kind's interface declares. The member is
//     named as its JSON field and its remote configuration key.
// KEPT(member, Getter, how): a property of the twin's base (BaseJsonValue, BaseEntityJsonValue:
//     the identity and the switch "isDisableAccept"), as the twin's field table lists it. The
//     packaged record reads its own identity and switch through its base's field list
//     (DefaultEntityData.h).
// how:
//     Config    in the packaged file; the remote configuration may set it
//     Copied    in the packaged file; the twin always takes its fallback's value
//     Separate  not in the packaged file (loaded from files of its own); the twin copies it
//
// The expansions:
//     TT_ADS_FIELDS(TT_DECLARE_GETTER, TT_NO_FIELD)   the interface's pure getters
//     TT_ADS_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)     members and getters of the record and the twin
//     TT_ADS_FIELDS(TT_VISIT_FIELD, TT_NO_FIELD)      the packaged record's VisitFields (JsonFields.h)
//     TT_ADS_FIELDS(TT_REMOTE_FIELD, TT_REMOTE_KEPT)  the twin's Fields() table, where T names the
//                                                     twin and I the interface
//                                                     (gamecore/remoteconfig/ConfigFieldBuilder.h)
// Comments inside a list must be /* */ ones: a // comment would swallow the line's backslash.
#include <type_traits>

// Expands to nothing: the entry takes no part in this expansion.
#define TT_NO_FIELD(...)

#define TT_DECLARE_GETTER(type, member, Getter, how) virtual type Getter() const = 0;

#define TT_RECORD_FIELD(type, member, Getter, how) \
    std::remove_cvref_t<type> member{};            \
    type Getter() const override {                 \
        return member;                             \
    }

#define TT_VISIT_FIELD(type, member, Getter, how) TT_VISIT_##how(member)
#define TT_VISIT_Config(member) v(#member, r.member);
#define TT_VISIT_Copied(member) v(#member, r.member);
#define TT_VISIT_Separate(member)

#define TT_REMOTE_FIELD(type, member, Getter, how) TT_REMOTE_##how(member, Getter)
#define TT_REMOTE_KEPT(member, Getter, how) TT_REMOTE_##how(member, Getter)
#define TT_REMOTE_Config(member, Getter) config_fields::Config<T>(#member, &T::member, &I::Getter),
#define TT_REMOTE_Copied(member, Getter) config_fields::Copied<T>(#member, &T::member, &I::Getter),
#define TT_REMOTE_Separate(member, Getter) TT_REMOTE_Copied(member, Getter)
