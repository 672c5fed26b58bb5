// Fuzzes the body layout table reader. Whatever table it reads, written back
// entry by entry, must read again without a fault and give the same table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "property.h"

#include <nlohmann/json.hpp>

#include "characters/body_data.h"
#include "engine/core/log.h"

namespace {

using nlohmann::json;

json Write(const tumo::BodyDatas& table) {
  json datas = json::array();
  for (const tumo::BodyData& data : table.datas) {
    json entry = {{"name", data.name}};
    for (std::size_t p = 0; p < tumo::BodyPartCount; ++p) {
      const tumo::BodyData::SingleData& single = data.parts[p];
      entry[std::string(tumo::BodyPartName(static_cast<tumo::BodyPart>(p)))] = {
          {"localPosition", single.localPosition}, {"localRotation", single.localRotation}, {"localScale", single.localScale}};
    }
    datas.push_back(entry);
  }
  return {{"datas", datas}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log::SetEcho(false);
  const json table = json::parse(data, data + size, nullptr, false);
  if (table.is_discarded()) return 0;
  std::vector<tumo::FieldFault> faults;
  const tumo::BodyDatas read = tumo::BodyDatas::FromJson(table, faults);
  const json written = Write(read);
  std::vector<tumo::FieldFault> again;
  const tumo::BodyDatas reread = tumo::BodyDatas::FromJson(written, again);
  FUZZ_PROPERTY(again.empty());
  FUZZ_PROPERTY(Write(reread) == written);
  return 0;
}
