// A save moved through an export file: the same records and purchases come
// out of the import; a file that is not whole and sound is refused before the
// save is touched; and the purchases it carries are granted exactly once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/game_system.h"
#include "engine/core/log.h"
#include "engine/save/record_table.h"
#include "game/game.h"
#include "persistence/save_export_format.h"
#include "persistence/save_snapshot.h"
#include "persistence/save_transfer.h"
#include "services/purchase_receipts.h"
#include "store/sandbox_purchase_service.h"
#include "store/iap_manager.h"
#include "../engine/scratch_folder.h"
#include "../store/purchase_child.h"

using namespace tumo;

namespace {

namespace fs = std::filesystem;
using Row = PurchaseReceipts::Row;

// Binary mode keeps line ends as they are, which the byte-for-byte comparisons need. A file that
// cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A save file with a few records (one of them unicode, one a mark no part of
// the game writes) and two purchases, one of them still pending.
void MakeSave(const std::string& path, const std::string& mark) {
  {
    // The store lives in its own block, so it is closed before the receipts open the same file.
    auto store = engine::OpenSqliteRecordTable(path);
    // Values are JSON texts, so the mark is stored with its quotes; later checks therefore expect
    // "\"a\"" and not a bare a.
    store->SaveBatch({{"Mark", "\"" + mark + "\""},
                      {"CurrentLanguage", R"("ChineseTrad")"},
                      {"Home.SceneData", R"({"name":"小明 \"the\" child"})"}});
  }
  PurchaseReceipts receipts(path);
  // AddPending returns the transaction id that MarkComplete needs. The second purchase is left as
  // it is, which gives the pending one.
  receipts.MarkComplete(receipts.AddPending("kq_friend_boy", true, 1767254400));
  receipts.AddPending("kq_money_500", false, 1767258000);
}

// Reads records and purchases in one comparable value. If reading fails, the test is marked as
// failed and goes on with an empty snapshot.
SaveSnapshot Snapshot(const std::string& path) {
  std::string error;
  std::optional<SaveSnapshot> snapshot = SaveSnapshot::Read(path, error);
  EXPECT_TRUE(snapshot) << error;
  return snapshot.value_or(SaveSnapshot{});
}

std::string ExportOf(const std::string& path, const std::string& file) {
  const SaveTransfer::Result result = SaveTransfer::Export(path, file);
  EXPECT_TRUE(result.ok) << result.message;
  return ReadBytes(file);
}

}  // namespace

TEST(SaveTransfer, AnImportIntoAnotherPathHoldsTheExportedSave) {
  ScratchFolder folder;
  MakeSave(folder / "a.db", "a");
  ExportOf(folder / "a.db", folder / "a.tumosave");
  // The export is expected to leave no partial file behind once it has succeeded.
  EXPECT_FALSE(fs::exists(folder / "a.tumosave.partial"));
  const SaveSnapshot exported = Snapshot(folder / "a.db");
  ASSERT_EQ(exported.records.size(), 3u);
  ASSERT_EQ(exported.purchases.size(), 2u);

  struct Case {
    const char* name;
    bool saveThere;  // the target path already holds a save of its own
  };
  for (const Case& c : {Case{"fresh.db", false}, Case{"b.db", true}}) {
    SCOPED_TRACE(c.name);
    const std::string target = folder / c.name;
    if (c.saveThere) MakeSave(target, "b");
    // Taken before the import, because afterwards this content should exist only in the backup.
    const SaveSnapshot before = c.saveThere ? Snapshot(target) : SaveSnapshot{};
    const SaveTransfer::Result result = SaveTransfer::Import(folder / "a.tumosave", target);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(Snapshot(target), exported);
    EXPECT_FALSE(fs::exists(SaveTransfer::StagedPath(target)));
    // A journal left over from the replaced save would belong to a different database than the one
    // now at this path.
    EXPECT_FALSE(fs::exists(target + "-wal"));
    // A backup is made only when there was a save to replace; the fresh path must not get one.
    EXPECT_EQ(fs::exists(SaveTransfer::BackupPath(target)), c.saveThere);
    if (c.saveThere) {
      EXPECT_EQ(Snapshot(SaveTransfer::BackupPath(target)), before);
    }
  }
}

TEST(SaveTransfer, AFileThatIsNotWholeAndSoundIsRefusedAndTheSaveIsLeftAsItWas) {
  ScratchFolder folder;
  MakeSave(folder / "a.db", "a");
  const std::string good = ExportOf(folder / "a.db", folder / "a.tumosave");
  // Index of the first byte after the header line, so the cases can damage the payload and the
  // header separately.
  const std::size_t body = good.find('\n') + 1;
  // A file whose checksum is right but whose content is not a save's.
  auto sealed = [](const std::string& header, const std::string& payload) {
    return header + " " + std::to_string(payload.size()) + " " +
           [&] {
             // Eight hex digits and the terminating zero.
             char hex[9];
             std::snprintf(hex, sizeof hex, "%08x", SaveExportFormat::Crc32(payload));
             return std::string(hex);
           }() +
           "\n" + payload;
  };
  // A record whose JSON breaks off. Encode wraps it in a sound file, so the fault is only found
  // when the record itself is read.
  SaveSnapshot unreadable;
  unreadable.records["PlayerData"] = "{\"money\":";
  struct Case {
    const char* name;
    std::function<std::string()> content;
    const char* reason;
  };
  // The cases go from damage to the bytes, through the header, to sound files with unusable
  // content. Flipping one bit keeps the length, so only the checksum notices. A missing tail is
  // reported as cut short, whereas an extra byte is reported as a checksum mismatch.
  const Case cases[] = {
      {"a byte changed", [&] { std::string t = good; t[body + 5] ^= 0x20; return t; }, "checksum does not match"},
      {"cut short", [&] { return good.substr(0, good.size() - 9); }, "cut short"},
      {"bytes added", [&] { return good + " "; }, "checksum does not match"},
      {"empty", [] { return std::string(); }, "not a Tumo Town save export"},
      {"another program's file", [&] { return ReadBytes(folder / "a.db"); }, "not a Tumo Town save export"},
      {"a newer format", [&] { return sealed("tumo-town-save 2", good.substr(body)); }, "newer Tumo Town"},
      {"a damaged header", [&] { return "tumo-town-save 1 12x 0000\n" + good.substr(body); }, "header"},
      {"not JSON", [&] { return sealed("tumo-town-save 1", "{records"); }, "not JSON"},
      {"no records", [&] { return sealed("tumo-town-save 1", R"({"purchases":[]})"); }, "no records"},
      {"a record that cannot be read", [&] { return SaveExportFormat::Encode(unreadable); }, "\"PlayerData\""},
      {"a purchase that cannot be read",
       [&] { return sealed("tumo-town-save 1", R"({"records":{},"purchases":[{"transaction":"sandbox-1"}]})"); },
       "purchase"},
      {"a purchase of another store",
       [&] {
         return sealed("tumo-town-save 1", R"({"records":{},"purchases":[{"transaction":"shop-9","product":"p",)"
                                           R"("oneTime":false,"state":"pending","confirmedAt":0}]})");
       },
       "shop-9"},
  };
  MakeSave(folder / "b.db", "b");
  const std::string target = folder / "b.db";
  // Read once before the loop, so a change made by any case also fails the later ones.
  const std::string bytesBefore = ReadBytes(target);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = folder / "bad.tumosave";
    // The stream is a temporary that ends with this statement, so the file is written out and
    // closed before the import reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content();
    engine::LogCapture logs;
    const SaveTransfer::Result result = SaveTransfer::Import(file, target);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
    // The reason has to fit on one line.
    EXPECT_EQ(result.message.find('\n'), std::string::npos) << result.message;
    EXPECT_EQ(ReadBytes(target), bytesBefore);
    EXPECT_FALSE(fs::exists(SaveTransfer::StagedPath(target)));
    // Neither a finished nor a half-written staged file may remain, since a staged file takes the
    // save's place at the next start.
    EXPECT_FALSE(fs::exists(SaveTransfer::StagedPath(target) + "-partial"));
    EXPECT_FALSE(fs::exists(SaveTransfer::BackupPath(target)));
  }
  const SaveTransfer::Result missing = SaveTransfer::Import(folder / "none.tumosave", target);
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(ReadBytes(target), bytesBefore);
}

TEST(SaveTransfer, ASaveInUseIsNotReplaced) {
  ScratchFolder folder;
  MakeSave(folder / "a.db", "a");
  ExportOf(folder / "a.db", folder / "a.tumosave");
  MakeSave(folder / "b.db", "b");
  engine::Log::SetEcho(false);
  {
    // The running game holds the save open, which is what the import must notice. The block ends
    // it before the save is read again below.
    Game running(SavedAt(folder / "b.db"));
    const SaveTransfer::Result result = SaveTransfer::Import(folder / "a.tumosave", folder / "b.db");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("in use"), std::string::npos) << result.message;
  }
  engine::Log::SetEcho(true);
  // The save still carries its own mark, so the game that ran and closed had nothing of the import
  // in it.
  EXPECT_EQ(Snapshot(folder / "b.db").records.at("Mark"), "\"b\"");
  EXPECT_FALSE(fs::exists(SaveTransfer::BackupPath(folder / "b.db")));
  EXPECT_FALSE(fs::exists(SaveTransfer::StagedPath(folder / "b.db")));
}

TEST(SaveTransfer, AStagedImportTakesTheSavesPlaceAtTheNextStart) {
  ScratchFolder folder;
  MakeSave(folder / "a.db", "a");
  ExportOf(folder / "a.db", folder / "a.tumosave");
  const std::string target = folder / "b.db";
  engine::Log::SetEcho(false);
  {
    Game running(SavedAt(target));
    // Staging works where a direct import is refused: the game still has the save open, so the new
    // one is only put beside it.
    const SaveTransfer::Result staged = SaveTransfer::Stage(folder / "a.tumosave", target);
    ASSERT_TRUE(staged.ok) << staged.message;
  }
  { Game next(SavedAt(target)); }
  engine::Log::SetEcho(true);
  EXPECT_FALSE(fs::exists(SaveTransfer::StagedPath(target)));
  EXPECT_TRUE(fs::exists(SaveTransfer::BackupPath(target)));
  // The mark comes from the exported save. No part of the game writes it, so it can only have
  // arrived with the import.
  EXPECT_EQ(Snapshot(target).records.at("Mark"), "\"a\"");
}

// The purchases travel with their own transaction ids, so the grants the
// imported records hold still name them: a pending receipt that was granted
// before the export is only marked complete, one that was not is granted
// once, and a purchase made after the import is a new one.
TEST(SaveTransfer, APurchaseIsNeverGrantedTwiceThroughAnImport) {
  // Pairs the point at which the buying process stops with the state its receipt is left in, which
  // is what the export then carries.
  struct Case {
    Stop stop;
    const char* name;
  };
  for (const Case& c : {Case{Stop::Never, "complete"}, Case{Stop::Booked, "pending, not granted"},
                        Case{Stop::Answered, "pending, granted"}}) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    // Buys in a separate process, so that it can end partway through a purchase without ending the
    // test.
    BuyInChild(folder / "a.db", c.stop);
    ExportOf(folder / "a.db", folder / "a.tumosave");
    // Gives the target a different purchase of its own. The import replaces it, so neither its
    // gold nor its receipt may show up in the totals below.
    BuyInChild(folder / "b.db", Stop::Never, "kq_money_100");
    const SaveTransfer::Result result = SaveTransfer::Import(folder / "a.tumosave", folder / "b.db");
    ASSERT_TRUE(result.ok) << result.message;
    engine::Log::SetEcho(false);
    // The first start settles a receipt that is still pending; the second would show a grant made
    // again. Both must see 500 gold and one complete receipt.
    for (int start = 0; start < 2; ++start) {
      Game game(SavedAt(folder / "b.db"));
      EXPECT_EQ(GameSystem::ins()->GetResource("gold"), 500) << "start " << start;
      // A cast to a reference throws if the service is of another type, so there is no null to
      // check.
      const auto& sandbox = dynamic_cast<const SandboxPurchaseService&>(*IAPManager::ins()->Service());
      ASSERT_EQ(sandbox.Receipts().All().size(), 1u);
      EXPECT_EQ(sandbox.Receipts().All()[0].state, PurchaseReceipts::State::Complete);
    }
    engine::Log::SetEcho(true);
    // The games of the loop are closed by now, so the child process can open the save.
    BuyInChild(folder / "b.db", Stop::Never);
    Game after(SavedAt(folder / "b.db"));
    // 500 from the import and 500 from the new purchase. Had the new one reused an imported
    // transaction id, it would count as already granted and the total would stay at 500.
    EXPECT_EQ(GameSystem::ins()->GetResource("gold"), 1000);
  }
}
