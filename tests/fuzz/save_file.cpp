// A stored save file through every layer: Base64, cipher, zip, JSON, the file's rules and the
// groups' restore (plain values, lists, records of protected numbers).
#include <memory>

#include "gamecore/protect/ProtectBigIntegerVar.h"
#include "gamecore/saves/BlowfishProcessor.h"
#include "gamecore/saves/SaveItemLists.h"
#include "gamecore/saves/SaveWorker.h"
#include "gamecore/settings/GameSettings.h"
#include "tests/fuzz/FuzzTarget.h"

namespace tt {
namespace {

// The file is the fuzz input; nothing is written.
class InputFile final : public IFileWorker {
public:
    explicit InputFile(Bytes bytes) : bytes_(std::move(bytes)) {}
    bool SaveBytes(const Bytes&, const std::string&, WriteDurability) override { return true; }
    Bytes ReadBytes() override { return bytes_; }
    bool CheckSavesExist() override { return true; }
    std::optional<Bytes> ReadBackupBytes() override { return std::nullopt; }
    std::string SetAsideBroken(const std::string&) override { return {}; }
    const std::string& NamePrefix() const override { return prefix_; }
    std::string FilePath() const override { return "sav_pl.bin"; }
    std::string BackupPath() const override { return "sav_pl.bak"; }

private:
    Bytes bytes_;
    std::string prefix_ = "pl";
};

// Reads its group the ways the game's owners do.
struct Reader final : ISaveable {
    void ProcessSave(SaveItemsGroup&) override {}
    void ProcessRestore(SaveItemsGroup& group) override {
        (void)group.GetItem("i", true)->GetInt();
        (void)group.GetItem("l", true)->GetLong();
        (void)group.GetItem("f", true)->GetFloat();
        (void)group.GetItem("b", true)->GetBool();
        (void)group.GetItem("n", true)->GetProtectBigInteger();
        (void)group.GetItem("list", true)->GetList<std::int64_t>([](const SaveJson& e) {
            return e.is_number_integer() ? e.get<std::int64_t>() : 0;
        });
    }
    std::string NameSaveGroup() const override { return "player"; }
    void FirstInitSave() override {}
};

}  // namespace
}  // namespace tt

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tt;
    fuzz::QuietLog();
    static const GameSettings settings = GameSettings::Load();
    Reader reader;
    SaveWorker worker(
        std::make_unique<BlowfishProcessor>(settings.saves.KeyForPrefix("pl"), settings.saves.IvBytes()),
        std::make_unique<InputFile>(Bytes(data, data + size)));
    worker.AddSaveable(reader);
    worker.RequireGroup("player");
    worker.RequireRange("player", "i", 0, 100);
    worker.FirstInit();
    return 0;
}
