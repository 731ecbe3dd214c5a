/*
 * Lets a tester overwrite stored gold, rod power, line length and bait grade by typing into four
 * fields. start() subscribes one handler to each field's end of edit; the handler parses the text,
 * drops without a message anything that does not parse or lies out of range, and only then asks
 * DBHelper for the table to change. A missing table also ends the handler quietly. awake() reports
 * unset references, and start() skips a field that is null, so the other fields still work.
 */
#include "game/flow/debug/UICheat.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/Entity.h"
#include "engine/ui/InputField.h"
#include "framework/core/console/Console.h"
#include "game/data/db/UserItemDB.h"
#include "game/data/db/UserStatusDB.h"
#include "game/data/keys/eDB.h"
#include "game/data/keys/eFishGradeType.h"
#include "game/data/save/DBHelper.h"

namespace {
constexpr int kGold = 1;

// The whole text as a number, or nothing (no partial reads: "12abc" is not 12).
template <class T>
std::optional<T> parseWhole(const std::string& text) {
    T value{};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts no leading space or plus sign, and a number too large for T comes back as
    // an error, so " 5", "+5" and an overflowing int are all refused.
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || text.empty()) return std::nullopt;
    return value;
}
}  // namespace

void UICheat::awake() {
    TLib::Console::assertion(static_cast<bool>(m_objCheatPanel), "m_objCheatPanel is null");
    TLib::Console::assertion(static_cast<bool>(m_goldInputField), "m_goldInputField is null");
    TLib::Console::assertion(static_cast<bool>(m_powerInputField), "m_powerInputField is null");
    TLib::Console::assertion(static_cast<bool>(m_lengthInputField), "m_lengthInputField is null");
    TLib::Console::assertion(static_cast<bool>(m_gradeInputField), "m_gradeInputField is null");
}

void UICheat::start() {
    engine::Ref<UICheat> self(this);
    // Each subscription holds a Ref instead of a bare this and resolves it on every edit, so the
    // handler runs only while the component can still be reached.
    auto bind = [&self](engine::ui::InputField* field, void (UICheat::*handler)(const std::string&)) {
        if (!field) return;
        field->onEndEdit.subscribe([self, handler](const std::string& text) {
            if (UICheat* cheat = self.get()) (cheat->*handler)(text);
        });
    };
    bind(m_goldInputField.get(), &UICheat::onEndEditGold);
    bind(m_powerInputField.get(), &UICheat::onEndEditPower);
    bind(m_lengthInputField.get(), &UICheat::onEndEditLength);
    bind(m_gradeInputField.get(), &UICheat::onEndEditBaitGrade);
}

void UICheat::onClickDropUpButton() {
    if (engine::Entity* panel = m_objCheatPanel.get()) panel->setActive(!panel->activeSelf());
}

void UICheat::onEndEditGold(const std::string& text) {
    const auto wanted = parseWhole<int>(text);
    if (!wanted || *wanted < 0) return;
    auto* items = DBHelper::getDB<UserItemDB>(eDB::Item);
    if (!items) return;
    // The table is changed by the difference, not set outright: with 300 held, typing 500 acquires
    // 200, typing 100 uses 200, and typing 300 does nothing.
    const int have = items->getCount(kGold);
    if (*wanted > have) items->acquire(kGold, *wanted - have);
    else if (*wanted < have) items->use(kGold, have - *wanted);
}

void UICheat::onEndEditPower(const std::string& text) {
    // Parsed as an int, so "1.5" is refused: the parse stops at the dot, before the end of the
    // text.
    const auto power = parseWhole<int>(text);
    if (!power) return;
    if (auto* status = DBHelper::getDB<UserStatusDB>(eDB::Status)) status->setCheatPower(static_cast<float>(*power));
}

void UICheat::onEndEditLength(const std::string& text) {
    const auto length = parseWhole<float>(text);
    // from_chars reads "nan" and "inf" as floats, and NaN would slip through both comparisons,
    // hence the isfinite test. The limits themselves, 3 and 50, are accepted.
    if (!length || !std::isfinite(*length) || *length < kMinLength || *length > kMaxLength) return;
    if (auto* status = DBHelper::getDB<UserStatusDB>(eDB::Status)) status->setCheatLength(*length);
}

void UICheat::onEndEditBaitGrade(const std::string& text) {
    const auto grade = parseWhole<int>(text);
    // The number is held between the lowest and highest grade before the cast, so nothing outside
    // that range reaches the saved status.
    if (!grade || *grade < static_cast<int>(eFishGradeType::Small) || *grade > static_cast<int>(eFishGradeType::BigHuge))
        return;
    if (auto* status = DBHelper::getDB<UserStatusDB>(eDB::Status))
        status->setCurBaitSize(static_cast<eFishGradeType>(*grade));
}
