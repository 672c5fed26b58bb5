/*
 * Turns a save snapshot into one text and back. The text is a header line of four words (magic,
 * version, payload length in bytes, CRC-32 in hex), a newline, and a JSON payload with the records
 * and purchases. Decode works from the header inwards, so each kind of damage gets its own
 * message, and it returns a snapshot only when every part could be read. A change to what Encode
 * writes needs the matching change in Decode and its helpers.
 */
#include "persistence/save_export_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

namespace tumo {

namespace {

using nlohmann::json;
using Row = PurchaseReceipts::Row;

// Each entry is the CRC of one byte value, worked out bit by bit with the reflected CRC-32
// polynomial. For 128, seven shifts bring the set bit down to 1 and the eighth step gives
// 0xedb88320.
std::array<std::uint32_t, 256> CrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

std::string Hex8(std::uint32_t value) {
  // Eight digits and the terminator. The leading zeros matter, since Decode accepts only a
  // checksum word of exactly eight characters: 0x1a2b becomes 00001a2b.
  char text[9];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

json PurchaseJson(const Row& row) {
  return {{"transaction", row.transactionId},
          {"product", row.productId},
          {"oneTime", row.oneTime},
          {"state", row.state == PurchaseReceipts::State::Complete ? "complete" : "pending"},
          {"confirmedAt", row.confirmedAt}};
}

std::optional<Row> ReadPurchase(const json& j) {
  if (!j.is_object()) return std::nullopt;
  // Looks for the key before using it, because operator[] on a const object must not be given a
  // missing key. The type checks keep the conversions below from throwing.
  const auto text = [&](const char* name) { return j.contains(name) && j[name].is_string(); };
  if (!text("transaction") || !text("product") || !text("state") || !j.contains("oneTime") ||
      !j["oneTime"].is_boolean() || !j.contains("confirmedAt") || !j["confirmedAt"].is_number_integer())
    return std::nullopt;
  const std::string state = j["state"];
  // An unknown state refuses the row; otherwise it would pass as Pending below.
  if (state != "pending" && state != "complete") return std::nullopt;
  Row row;
  row.transactionId = j["transaction"];
  row.productId = j["product"];
  row.oneTime = j["oneTime"];
  row.state = state == "complete" ? PurchaseReceipts::State::Complete : PurchaseReceipts::State::Pending;
  row.confirmedAt = j["confirmedAt"];
  return row;
}

// A number of the header; false when the word is not a whole number.
template <class T>
bool ReadNumber(std::string_view word, T& value, int base = 10) {
  // The whole word must be used up, so 12x fails, as does a number too large for T. A signed T
  // still accepts a minus, which is why Decode also tests version < 1.
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  return ec == std::errc() && end == word.data() + word.size() && !word.empty();
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  // The <= yields an empty last word after a trailing space, and two spaces in a row give an empty
  // word between them. Extra spaces thus change the word count and Decode notices. The views point
  // into line, which must outlive them.
  while (at <= line.size()) {
    const std::size_t space = std::min(line.find(' ', at), line.size());
    words.push_back(line.substr(at, space - at));
    at = space + 1;
  }
  return words;
}

std::optional<SaveSnapshot> ReadPayload(const json& payload, std::string& error) {
  if (!payload.is_object() || !payload.contains("records") || !payload["records"].is_object() ||
      !payload.contains("purchases") || !payload["purchases"].is_array()) {
    error = "the file is damaged: it holds no records";
    return std::nullopt;
  }
  SaveSnapshot snapshot;
  for (const auto& [key, value] : payload["records"].items()) {
    // Each record is a string that itself holds JSON. It is parsed only to prove that it can be;
    // the original text is what gets stored.
    if (!value.is_string() || json::parse(value.get<std::string>(), nullptr, false).is_discarded()) {
      error = "the record \"" + key + "\" of the file cannot be read";
      return std::nullopt;
    }
    snapshot.records[key] = value;
  }
  for (const json& entry : payload["purchases"]) {
    std::optional<Row> row = ReadPurchase(entry);
    // One unreadable purchase rejects the whole file, so an import never drops a purchase
    // silently.
    if (!row) {
      error = "a purchase of the file cannot be read";
      return std::nullopt;
    }
    snapshot.purchases.push_back(std::move(*row));
  }
  return snapshot;
}

}  // namespace

std::uint32_t SaveExportFormat::Crc32(std::string_view bytes) {
  // Built on the first call and shared by later ones.
  static const std::array<std::uint32_t, 256> table = CrcTable();
  // Starting from all ones and inverting at the end is the standard CRC-32 form: 123456789 gives
  // 0xcbf43926, and empty input gives 0.
  std::uint32_t c = 0xffffffffu;
  for (const char byte : bytes) c = table[(c ^ static_cast<unsigned char>(byte)) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

std::string SaveExportFormat::Encode(const SaveSnapshot& snapshot) {
  json purchases = json::array();
  for (const Row& row : snapshot.purchases) purchases.push_back(PurchaseJson(row));
  const std::string payload = json{{"records", snapshot.records}, {"purchases", purchases}}.dump();
  return std::string(Magic) + " " + std::to_string(Version) + " " + std::to_string(payload.size()) + " " +
         Hex8(Crc32(payload)) + "\n" + payload;
}

std::optional<SaveSnapshot> SaveExportFormat::Decode(std::string_view text, std::string& error) {
  const std::size_t lineEnd = text.find('\n');
  // Without a newline this takes the whole text, but the next check refuses that before lineEnd is
  // used to find the payload.
  const std::vector<std::string_view> words = Words(text.substr(0, lineEnd));
  if (lineEnd == std::string_view::npos || words.size() < 2 || words[0] != Magic) {
    error = "the file is not a Tumo Town save export";
    return std::nullopt;
  }
  int version = 0;
  if (!ReadNumber(words[1], version) || version < 1) {
    error = "the file is not a Tumo Town save export";
    return std::nullopt;
  }
  // Tested before the other header words, so a newer format with a different header is still
  // reported as newer, not as damaged.
  if (version > Version) {
    error = "the file was made by a newer Tumo Town (save format " + std::to_string(version) + "; this one reads " +
            std::to_string(Version) + ")";
    return std::nullopt;
  }
  std::size_t length = 0;
  std::uint32_t checksum = 0;
  if (words.size() != 4 || !ReadNumber(words[2], length) || words[3].size() != 8 || !ReadNumber(words[3], checksum, 16)) {
    error = "the file is damaged: its header cannot be read";
    return std::nullopt;
  }
  const std::string_view payload = text.substr(lineEnd + 1);
  // A short payload gets its own message, such as 60 of 100 bytes, before the checksum, which
  // would fail as well and say less. Extra bytes count as damage.
  if (payload.size() < length) {
    error = "the file is cut short: " + std::to_string(payload.size()) + " of " + std::to_string(length) + " bytes";
    return std::nullopt;
  }
  if (payload.size() > length || Crc32(payload) != checksum) {
    error = "the file is damaged: its checksum does not match";
    return std::nullopt;
  }
  // A matching checksum shows only that the bytes are unchanged, not that they are JSON. With
  // exceptions turned off, a failed parse comes back as a discarded value.
  const json parsed = json::parse(payload, nullptr, false);
  if (parsed.is_discarded()) {
    error = "the file is damaged: it is not JSON";
    return std::nullopt;
  }
  return ReadPayload(parsed, error);
}

}  // namespace tumo
