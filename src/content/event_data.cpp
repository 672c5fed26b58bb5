/*
 * Stores event rows in a binary asset and loads them back. ReadRow takes the fields in exactly the
 * order WriteRow puts them, so adding, moving or retyping one means editing both.
 */
#include "content/event_data.h"

namespace tumo {

// Id, five cells, four flags, chance, priority, line.
const std::size_t EventData::kMinimumRowBytes = 4 + 4 + 5 * 4 + 4 + 4 + 4 + 4;

void EventData::WriteRow(AssetWriter& out, const EventTriggerData& row) {
  out.String(row.EventId);
  out.I32(static_cast<std::int32_t>(row.TriggerTime));
  out.Command(row.TriggerSource);
  out.Command(row.TriggerEffect);
  out.Command(row.TriggerCondition);
  out.Bool(row.IsCritical);
  // Despite its name this is a command, not a flag, so it must be read back with Command.
  out.Command(row.IsSpecial);
  out.F32(row.TriggerChance);
  out.I32(row.Priority);
  out.Bool(row.Repeatable);
  out.Bool(row.IsAuto);
  out.Bool(row.LockByDefault);
  out.I32(row.SourceLine);
}

void EventData::ReadRow(AssetReader& in, EventTriggerData& row) {
  row.EventId = in.String();
  // A trigger time can combine several phases, so the number is cast back whole, not matched
  // against single enumerators.
  row.TriggerTime = static_cast<GameTime>(in.I32());
  row.TriggerSource = in.Command();
  row.TriggerEffect = in.Command();
  row.TriggerCondition = in.Command();
  row.IsCritical = in.Bool();
  row.IsSpecial = in.Command();
  row.TriggerChance = in.F32();
  row.Priority = in.I32();
  row.Repeatable = in.Bool();
  row.IsAuto = in.Bool();
  row.LockByDefault = in.Bool();
  row.SourceLine = in.I32();
}

}  // namespace tumo
