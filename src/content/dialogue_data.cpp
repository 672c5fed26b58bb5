/*
 * Stores dialogue rows in a binary asset and loads them back, and looks up a row's choices by
 * number. WriteRow and ReadRow visit the fields in the same order and share Cells for the
 * commands, so a change to one side needs the same change on the other.
 */
#include "content/dialogue_data.h"

#include <array>

namespace tumo {

namespace {
// The eleven command cells in file order.
template <class Dialogue>
auto Cells(Dialogue& d) {
  // Deduced constness gives WriteRow read-only pointers and ReadRow assignable ones; they point
  // into d and must not outlive it.
  return std::array{&d.Condition, &d.PreEffect, &d.Effect,   &d.Choice1,  &d.Choice2,  &d.Choice3,
                    &d.Choice4,   &d.EffectC1,  &d.EffectC2, &d.EffectC3, &d.EffectC4};
}
}  // namespace

// Id, trigger count, type, eleven cells, line.
const std::size_t DialogueData::kMinimumRowBytes = 4 + 4 + 4 + 11 * 4 + 4;

void DialogueData::WriteRow(AssetWriter& out, const SingleDialogue& row) {
  out.String(row.DialogueId);
  out.I32(row.MustPickTriggerCount);
  out.I32(static_cast<std::int32_t>(row.type));
  for (const MultipleCommand* cell : Cells(row)) out.Command(*cell);
  out.I32(row.SourceLine);
}

void DialogueData::ReadRow(AssetReader& in, SingleDialogue& row) {
  row.DialogueId = in.String();
  row.MustPickTriggerCount = in.I32();
  // A number that matches no dialogue type loads as N instead of becoming an invalid enum value.
  row.type = EnumFromValue<SingleDialogue::Type>(in.I32()).value_or(SingleDialogue::Type::N);
  for (MultipleCommand* cell : Cells(row)) *cell = in.Command();
  row.SourceLine = in.I32();
}

// Choices count from 1. Null means the number is outside 1 to 4; a choice left empty still gives a
// pointer, so callers test its contents separately.
const MultipleCommand* SingleDialogue::GetChoice(int i) const {
  switch (i) {
    case 1: return &Choice1;
    case 2: return &Choice2;
    case 3: return &Choice3;
    case 4: return &Choice4;
    default: return nullptr;
  }
}

const MultipleCommand* SingleDialogue::GetChoiceEffect(int i) const {
  switch (i) {
    case 1: return &EffectC1;
    case 2: return &EffectC2;
    case 3: return &EffectC3;
    case 4: return &EffectC4;
    default: return nullptr;
  }
}

}  // namespace tumo
