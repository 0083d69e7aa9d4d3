/*
 * Fills and runs the details, use and amount panels, each reached through an Instance cached per
 * runtime. The details give way while the use panel is open, and the use panel acts on an entry
 * only if the local player's inventory holds it. The amount dialog parks a routine that waits for
 * trading to turn false and then hands the amount to the caller's function. Cancel must therefore
 * stop that routine, not just clear the flag.
 */
#include "game/ui/tooltip_panels.h"

#include <cctype>
#include <charconv>

#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/runtime_local.h"
#include "game/items/character_inventory.h"

namespace borvek {

namespace {

engine::RuntimeLocal<engine::Ref<TooltipDetails>> detailsPanel;
engine::RuntimeLocal<engine::Ref<TooltipUsing>> usePanel;
engine::RuntimeLocal<engine::Ref<TooltipTrade>> tradePanel;

template <class T>
T* InstanceOf(const engine::RuntimeLocal<engine::Ref<T>>& tooltip) {
  engine::Runtime* runtime = engine::Runtime::Current();
  if (!runtime) return nullptr;
  engine::Ref<T>& cached = tooltip.Get(*runtime);
  // An empty cache is searched for again on each call, so a panel that turns up later is still
  // found.
  if (!cached) cached = TooltipsManager::FindPanel<T>(*runtime);
  return cached.get();
}

}  // namespace

// ---- details ----

TooltipDetails* TooltipDetails::Instance() { return InstanceOf(detailsPanel); }

void TooltipDetails::Start() {
  *detailsPanel = this;
  TooltipInstance::Start();
}

void TooltipDetails::ShowTooltip(const std::shared_ptr<ItemCollector>& entry, engine::Vector3 position) {
  if (!entry || !entry->Item || engine::input::cursorLocked()) return;
  // The open use panel has the pointer's attention: the details give way and stay hidden.
  if (TooltipUsing* use = TooltipUsing::Instance(); use && use->shown()) {
    // Clearing hover also ends the OnHover routine that made this call, on its next pass.
    hover = false;
    HideTooltip();
    return;
  }
  if (Header) Header->text = entry->Item->ItemName;
  if (Content) Content->text = entry->Item->Description;
  MoveAndShow(entry, position);
}

// ---- use panel ----

TooltipUsing::TooltipUsing() {
  Receive("Use", &TooltipUsing::Use);
  Receive("Unequip", &TooltipUsing::Unequip);
  Receive("Delete", &TooltipUsing::Delete);
}

TooltipUsing* TooltipUsing::Instance() { return InstanceOf(usePanel); }

void TooltipUsing::Start() {
  *usePanel = this;
  interactive = false;
  TooltipInstance::Start();
}

void TooltipUsing::ShowTooltip(const std::shared_ptr<ItemCollector>& entry, engine::Vector3 position) {
  // Clicking another slot while the panel is open has already set onpress. Clearing it keeps the
  // release of that click from closing the panel just shown.
  onpress = false;
  TooltipInstance::ShowTooltip(entry, position);
}

void TooltipUsing::ShowTooltip(const std::shared_ptr<ItemCollector>& entry, engine::Vector3 position,
                               const std::string& type) {
  onpress = false;
  TooltipInstance::ShowTooltip(entry, position, type);
}

void TooltipUsing::LateUpdate() {
  *usePanel = this;
  // While a button is held this returns early, so interactive is kept until the frame of the
  // release, where it decides whether the panel closes.
  if (engine::input::GetMouseButton(0) || engine::input::GetMouseButton(1)) {
    onpress = true;
    return;
  }
  // Closes at the release of a press anywhere but on its own buttons.
  if (onpress || engine::input::cursorLocked()) {
    if (!interactive) HideTooltip();
    onpress = false;
  }
  // A button press and release within one frame must not spare the panel from the next press.
  interactive = false;
}

CharacterInventory* TooltipUsing::OwnInventory() const {
  CharacterInventory* own = LocalPlayerInventory();
  // A box's or another list's entry is not the player's to use or throw away.
  if (!own || !Item || own->Items.PositionOf(Item.get()) < 0) return nullptr;
  return own;
}

void TooltipUsing::Use() {
  // Marks the press as the panel's own. If the entry is not the player's, the panel then stays
  // open, unlike with Unequip and Delete, which hide it either way.
  interactive = true;
  if (CharacterInventory* own = OwnInventory()) {
    own->EquipItemByCollector(Item);
    HideTooltip();
  }
}

void TooltipUsing::Unequip() {
  interactive = true;
  if (CharacterInventory* own = OwnInventory()) own->RemoveEquipItemByCollector(Item.get());
  HideTooltip();
}

void TooltipUsing::Delete() {
  interactive = true;
  // Drops the whole stack: an entry with Num 30 drops 30. OwnInventory returns null for a null
  // Item, so Item can be read here.
  if (CharacterInventory* own = OwnInventory()) own->DropItemByCollector(Item.get(), Item->Num);
  HideTooltip();
}

// ---- amount dialog ----

int ParseAmount(std::string_view text) {
  // std::isspace needs a value in unsigned char range; a negative char would be undefined
  // behaviour.
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // std::from_chars reads '-' but not '+', so the plus is removed by hand. Without the second test
  // "+-5" would then read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return 0;
  }
  int value = 0;
  const char* end = text.data() + text.size();
  // " +12 " gives 12 and "-3" gives -3. "12a" stops before the end and gives 0, and empty text is
  // an error and gives 0 too.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Out of range reads as nothing rather than as a huge count.
  return ec == std::errc() && ptr == end ? value : 0;
}

TooltipTrade::TooltipTrade() {
  Receive("Ok", &TooltipTrade::Ok);
  Receive("Cancel", &TooltipTrade::Cancel);
  Receive("UpdateNumber", &TooltipTrade::UpdateNumberFrom);
}

TooltipTrade* TooltipTrade::Instance() { return InstanceOf(tradePanel); }

void TooltipTrade::Start() {
  *tradePanel = this;
  trading = false;
  TooltipInstance::Start();
}

void TooltipTrade::Update() {
  TooltipInstance::Update();
  trading = false;
}

void TooltipTrade::UpdateNumber() { number = Number ? ParseAmount(Number->text) : 0; }

void TooltipTrade::StartTradeWith(const std::shared_ptr<ItemCollector>& entry, std::function<void(int)> trade) {
  if (!entry || !trade || !Number) return;
  // A second drop while the dialog waits replaces the first: one trade per "Ok".
  if (waiting_) StopRoutine(*waiting_);
  Number->SetText(std::to_string(entry->Num));
  // Read back at once, so number matches the stack's count even if the field is never edited.
  UpdateNumber();
  // Must be set before the routine starts, or Trading would skip its wait and trade at once.
  trading = true;
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  waiting_ = StartRoutine(Trading(entry, std::move(trade)));
}

void TooltipTrade::Cancel() {
  // The routine is stopped before trading is cleared, because a cleared flag means "Ok" to it.
  if (waiting_) StopRoutine(*waiting_);
  waiting_.reset();
  trading = false;
  HideTooltip();
}

// The entry and the function are taken by value, so they live on in the routine while it waits.
engine::Routine TooltipTrade::Trading(std::shared_ptr<ItemCollector> entry, std::function<void(int)> trade) {
  while (trading) co_await engine::EndOfFrame{};
  // Forgotten first, so a later drop or Cancel does not try to stop a routine that is already past
  // its wait.
  waiting_.reset();
  const std::string name = entry->Item ? entry->Item->ItemName : std::string();
  runtime().log().Info("Trade " + name + " to " + std::to_string(number));
  if (CharacterInventory* own = LocalPlayerInventory()) {
    engine::GameObject* marker = runtime().Find("AINV");
    // The amount leaves the player's inventory before the target gets it. The routine's own shared
    // pointer keeps the entry alive through both calls.
    if (marker && marker->activeInHierarchy()) own->DropItemByCollector(entry.get(), number);
  }
  trade(number);
  HideTooltip();
}

}  // namespace borvek
