// What keys do between the controls, on the window as the program builds it.

#include "fixture.h"
#include "shell/keyboard.h"
#include "shell/toolbar.h"

namespace {

// Adds nothing to ProgramTest, so every test here runs on the window as that base sets it up, and
// any change a test makes to the window is the base's to undo.
class Keyboard : public ProgramTest {};

// Focus names which kind of control holds the keyboard in a test. Focused turns each kind into one
// fixed control, so one value stands for the whole kind.
enum Focus { Nothing, IncludeBox, Toggle, Option, Output };

// Returns one sample control for each kind. The include box and the option come from segment 3.
// The toggle is PixelButtons[3][2][4], which is segment 3, column 2, row 4. Nothing gives nullptr,
// which KeyRule and NextTabStop take as "no control has the focus".
ControlHandle Focused(Focus focus)
{
    switch (focus) {
    case Nothing:
        return nullptr;
    case IncludeBox:
        return IncludeBoxes[3];
    case Toggle:
        return PixelButtons[3][2][4];
    case Option:
        return ActiveOptions[3];
    case Output:
        return OutputBox;
    }
    // Only reached for a value outside the enum, such as an int cast to Focus. No control is
    // returned then.
    return nullptr;
}

} // namespace

// Arrow keys never move the focus between controls, with any modifiers held;
// only the output box takes them, for its caret.
TEST_F(Keyboard, ArrowKeysMoveNoFocusWhateverIsHeld)
{
    // 5 focuses × 4 arrows × 8 modifier sets make 160 checks. The bits of held fill shift, control
    // and alt in KeyPress's order, so held 5 is Shift+Alt and held 7 holds all three.
    for (Focus focus : {Nothing, IncludeBox, Toggle, Option, Output})
        for (KeyName key : {KeyName::Left, KeyName::Right, KeyName::Up, KeyName::Down})
            for (int held = 0; held < 8; ++held) {
                const KeyPress press{key, bool(held & 1), bool(held & 2), bool(held & 4)};
                // One EXPECT covers all 160 combinations, so the trace names the one that failed.
                SCOPED_TRACE(testing::Message() << "focus " << focus << " key " << int(key) << " held " << held);
                EXPECT_EQ(KeyRule(Focused(focus), press).action,
                          focus == Output ? KeyAction::ToControl : KeyAction::Nothing);
            }
}

// Tab goes forward and Shift+Tab goes backward from any control, and Ctrl doesn't change the
// direction. Only in the output box does a plain Tab go to the control, so Ctrl+Tab is the way
// forward out of it. Alt with Tab always gives Nothing.
TEST_F(Keyboard, TabMovesTheFocusAndOnlyAPlainTabIsTypedIntoTheOutputBox)
{
    struct Case {
        Focus focus;
        KeyPress press;
        KeyAction outcome;
    };
    // Brace presses fill key, shift, control and alt in that order. For example, {KeyName::Tab,
    // false, true} is Ctrl+Tab and {KeyName::Tab, true, false, true} is Shift+Alt+Tab.
    const Case cases[] = {
        {Nothing, {KeyName::Tab}, KeyAction::FocusNext},
        {Nothing, {KeyName::Tab, true}, KeyAction::FocusPrevious},
        {Toggle, {KeyName::Tab}, KeyAction::FocusNext},
        {Toggle, {KeyName::Tab, true}, KeyAction::FocusPrevious},
        {Toggle, {KeyName::Tab, false, true}, KeyAction::FocusNext},
        {Toggle, {KeyName::Tab, true, true}, KeyAction::FocusPrevious},
        {Option, {KeyName::Tab}, KeyAction::FocusNext},
        {IncludeBox, {KeyName::Tab, true}, KeyAction::FocusPrevious},
        {Output, {KeyName::Tab}, KeyAction::ToControl},
        {Output, {KeyName::Tab, true}, KeyAction::FocusPrevious},
        {Output, {KeyName::Tab, false, true}, KeyAction::FocusNext},
        {Output, {KeyName::Tab, true, true}, KeyAction::FocusPrevious},
        // Alt+Tab is the system's, never a tab in the output box.
        {Nothing, {KeyName::Tab, false, false, true}, KeyAction::Nothing},
        {Toggle, {KeyName::Tab, false, false, true}, KeyAction::Nothing},
        {Output, {KeyName::Tab, false, false, true}, KeyAction::Nothing},
        {Output, {KeyName::Tab, true, false, true}, KeyAction::Nothing},
        {Output, {KeyName::Tab, false, true, true}, KeyAction::Nothing},
        // Space and every other key go to the control.
        {Toggle, {KeyName::Other}, KeyAction::ToControl},
        {Option, {KeyName::Other, true, true, true}, KeyAction::ToControl},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "focus " << c.focus << " shift " << c.press.shift << " ctrl "
                                        << c.press.control << " alt " << c.press.alt);
        // Only the action is compared, so whatever command id KeyRule puts beside it goes
        // unchecked here.
        EXPECT_EQ(KeyRule(Focused(c.focus), c.press).action, c.outcome);
    }
}

TEST_F(Keyboard, TheFocusChainWrapsBothWaysAndSkipsWhatTakesNoFocus)
{
    // Each segment gives 41 stops: its "Inc" box plus 5 columns × 8 rows of toggles. Adding 8
    // options and the output box makes 337 in all. Frames are not among them.
    ASSERT_EQ(TabStops.size(), 8u * 41 + 8 + 1);
    // From no control: the first "Inc" box forward, the output box backward.
    EXPECT_EQ(NextTabStop(nullptr, true), IncludeBoxes[0]);
    EXPECT_EQ(NextTabStop(nullptr, false), OutputBox);
    // Starting from a frame, which is no stop, acts like starting from no control: forward lands
    // on segment 0's box, not segment 2's.
    EXPECT_EQ(NextTabStop(SegmentFrames[2], true), IncludeBoxes[0]);
    EXPECT_EQ(NextTabStop(IncludeBoxes[0], true), PixelButtons[0][1][1]);
    // Toggles run row by row. Column 5 of row 1 is followed by column 1 of row 2.
    EXPECT_EQ(NextTabStop(PixelButtons[0][5][1], true), PixelButtons[0][1][2]);
    // After a segment's last toggle (column 5, row 8) comes the next segment's "Inc" box.
    EXPECT_EQ(NextTabStop(PixelButtons[0][5][8], true), IncludeBoxes[1]);
    // The options of all segments come only after the last segment's last toggle. The output box
    // follows them, and then the chain wraps to IncludeBoxes[0].
    EXPECT_EQ(NextTabStop(PixelButtons[7][5][8], true), ActiveOptions[0]);
    EXPECT_EQ(NextTabStop(ActiveOptions[7], true), OutputBox);
    EXPECT_EQ(NextTabStop(OutputBox, true), IncludeBoxes[0]);
    EXPECT_EQ(NextTabStop(IncludeBoxes[0], false), OutputBox);
    EXPECT_EQ(NextTabStop(ActiveOptions[0], false), PixelButtons[7][5][8]);

    // A disabled control is skipped in both directions. With [0][1][1] disabled, forward from box
    // 0 reaches column 2, and backward from there returns straight to box 0.
    Memory::ControlOf(PixelButtons[0][1][1]).disabled = true;
    EXPECT_EQ(NextTabStop(IncludeBoxes[0], true), PixelButtons[0][2][1]);
    EXPECT_EQ(NextTabStop(PixelButtons[0][2][1], false), IncludeBoxes[0]);
    for (Memory::Control &control : Memory::Controls)
        control.disabled = true;
    // With every control disabled there is no stop left, and NextTabStop gives nullptr.
    EXPECT_EQ(NextTabStop(IncludeBoxes[0], true), nullptr);
}

namespace {

// Builds Ctrl+letter, with Shift if asked and never Alt. This is the form every command key takes.
KeyPress Ctrl(char letter, bool shift = false)
{
    return {KeyName::Letter, shift, true, false, letter};
}

// The press that a toolbar entry's key should be, built from its letter and shift flag.
KeyPress KeyOf(const ToolbarEntry &entry)
{
    return Ctrl(entry.key.letter, entry.key.shift);
}

} // namespace

// Every command has a key of its own, and it runs the command wherever the
// focus is, the output box included.
TEST_F(Keyboard, EachCommandsKeyRunsItFromEveryControl)
{
    // Separators have no command and no key, so they are skipped both as the entry and as the one
    // compared against. A clash between two commands is reported from each side, so it shows
    // twice.
    for (const ToolbarEntry &entry : ToolbarEntries) {
        if (entry.commandId == SeparatorId)
            continue;
        ASSERT_NE(entry.key.letter, 0) << entry.label;
        for (const ToolbarEntry &other : ToolbarEntries) {
            if (&other != &entry && other.commandId != SeparatorId) {
                EXPECT_FALSE(other.key.letter == entry.key.letter && other.key.shift == entry.key.shift)
                    << entry.label << " and " << other.label << " share a key";
            }
        }
        for (Focus focus : {Nothing, IncludeBox, Toggle, Option, Output}) {
            SCOPED_TRACE(testing::Message() << entry.label << ", focus " << focus);
            // The whole KeyOutcome is compared: the action and the command id.
            EXPECT_EQ(KeyRule(Focused(focus), KeyOf(entry)), (KeyOutcome{KeyAction::RunCommand, entry.commandId}));
        }
        // The third argument is the toolbar place the keyboard is on. A command key must still run
        // its command while any button place has the keyboard. Separator places are left out,
        // since there is no button there.
        for (int place = 0; place < int(ToolbarEntries.size()); ++place) {
            if (ToolbarEntries[place].commandId != SeparatorId) {
                EXPECT_EQ(KeyRule(nullptr, KeyOf(entry), place),
                          (KeyOutcome{KeyAction::RunCommand, entry.commandId}))
                    << entry.label << " in the toolbar at " << place;
            }
        }
    }
}

// The keys Windows and Linux programs use for these commands.
TEST_F(Keyboard, TheFileCommandsHaveTheKeysEveryProgramGivesThem)
{
    // Ctrl+N, Ctrl+O, Ctrl+S and Ctrl+Shift+S map to New, Load, Save and Save As, checked with a
    // toggle focused.
    const struct {
        KeyPress press;
        int command;
    } cases[] = {
        {Ctrl('N'), NewId},
        {Ctrl('O'), LoadId},
        {Ctrl('S'), SaveId},
        {Ctrl('S', true), SaveAsId},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KeyRule(Focused(Toggle), c.press), (KeyOutcome{KeyAction::RunCommand, c.command}))
            << c.press.letter << " shift " << c.press.shift;
}

// Keys that look like a command's but are not: they go to the control.
TEST_F(Keyboard, OtherLettersAndModifiersGoToTheControl)
{
    // Each case must yield exactly KeyOutcome{ToControl}. Ctrl+C, Ctrl+V and Ctrl+Z belong to no
    // command. Any letter with Alt held, and F10 with any modifier, also pass to the control.
    const struct {
        Focus focus;
        KeyPress press;
    } cases[] = {
        // Ctrl+C copies the selected text of the output box, as in any text box.
        {Output, Ctrl('C')},
        {Toggle, Ctrl('C')},
        {Output, Ctrl('V')},
        {Output, Ctrl('Z')},
        // Typed letters, with and without Shift.
        {Output, {KeyName::Letter, false, false, false, 'S'}},
        {Output, {KeyName::Letter, true, false, false, 'S'}},
        // Ctrl+Alt is AltGr on Windows: it types characters.
        {Output, {KeyName::Letter, false, true, true, 'S'}},
        {Output, {KeyName::Letter, true, true, true, 'C'}},
        {Toggle, {KeyName::Letter, false, false, true, 'N'}},
        // Enter and Space act on the focused control; F10 with a modifier is
        // no key of the program's.
        {Output, {KeyName::Enter}},
        {Toggle, {KeyName::Space}},
        {Option, {KeyName::Escape}},
        {Toggle, {KeyName::F10, true}},
        {Toggle, {KeyName::F10, false, true}},
        {Output, {KeyName::F10, false, false, true}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KeyRule(Focused(c.focus), c.press), KeyOutcome{KeyAction::ToControl})
            << "focus " << c.focus << " key " << int(c.press.key) << " '" << (c.press.letter ? c.press.letter : ' ')
            << "' shift " << c.press.shift << " ctrl " << c.press.control << " alt " << c.press.alt;
}

TEST_F(Keyboard, F10TakesTheKeyboardToTheFirstToolbarButtonAndBackToWhereItWas)
{
    for (Focus focus : {Nothing, IncludeBox, Toggle, Option, Output}) {
        // FocusBeforeToolbar is preset to a control other than the focused one. This proves
        // KeyRule overwrites it, with nullptr too when nothing has the focus.
        FocusBeforeToolbar = Focused(Option == focus ? Toggle : Option);
        // F10 always lands on place 0, the first toolbar entry, whatever had the focus.
        EXPECT_EQ(KeyRule(Focused(focus), {KeyName::F10}), (KeyOutcome{KeyAction::FocusToolbar, 0})) << focus;
        EXPECT_EQ(FocusBeforeToolbar, Focused(focus)) << focus;
    }
    for (KeyPress back : {KeyPress{KeyName::Escape}, KeyPress{KeyName::F10}, KeyPress{KeyName::Tab},
                          KeyPress{KeyName::Tab, true}, KeyPress{KeyName::Tab, false, true}}) {
        // Reset before each press, so that any change KeyRule made to it would show.
        FocusBeforeToolbar = Focused(Toggle);
        EXPECT_EQ(KeyRule(nullptr, back, ToolbarPlaceOf(SaveId)), KeyOutcome{KeyAction::LeaveToolbar})
            << int(back.key);
        // Leaving changes nothing of where the keyboard goes back to.
        EXPECT_EQ(FocusBeforeToolbar, Focused(Toggle));
    }
}

TEST_F(Keyboard, InTheToolbarArrowsMoveAlongTheButtonsAndEnterOrSpaceRunsOne)
{
    // Places run from 0 to the entry count minus one. The loop keeps the last separator it finds.
    const int first = 0, last = int(ToolbarEntries.size()) - 1;
    int separator = -1;
    for (int place = first; place <= last; ++place)
        if (ToolbarEntries[place].commandId == SeparatorId)
            separator = place;
    // The separator must have a button on both sides, or the wrap-past-separator cases would have
    // no place to start from.
    ASSERT_GT(separator, first);
    ASSERT_LT(separator, last);
    // Right and Left move by one place and step over the separator: with the separator at s, Right
    // from s-1 gives s+1. They wrap at both ends. Up and Down do nothing. Enter and Space run the
    // command of the place they are pressed on.
    const struct {
        int place;
        KeyPress press;
        KeyOutcome outcome;
    } cases[] = {
        {first, {KeyName::Right}, {KeyAction::FocusToolbar, first + 1}},
        {first + 1, {KeyName::Left}, {KeyAction::FocusToolbar, first}},
        // Round at both ends, past the separator.
        {first, {KeyName::Left}, {KeyAction::FocusToolbar, last}},
        {last, {KeyName::Right}, {KeyAction::FocusToolbar, first}},
        {separator - 1, {KeyName::Right}, {KeyAction::FocusToolbar, separator + 1}},
        {separator + 1, {KeyName::Left}, {KeyAction::FocusToolbar, separator - 1}},
        {first, {KeyName::Up}, {KeyAction::Nothing}},
        {last, {KeyName::Down}, {KeyAction::Nothing}},
        {first, {KeyName::Enter}, {KeyAction::RunCommand, ToolbarEntries[first].commandId}},
        {last, {KeyName::Space}, {KeyAction::RunCommand, ToolbarEntries[last].commandId}},
        {separator + 1, {KeyName::Enter}, {KeyAction::RunCommand, ToolbarEntries[separator + 1].commandId}},
        // Alt+Tab stays the system's; Alt+F4 and other keys reach the window.
        {first, {KeyName::Tab, false, false, true}, {KeyAction::Nothing}},
        {first, {KeyName::Other, false, false, true}, {KeyAction::ToControl}},
        {first, {KeyName::Letter, false, false, false, 'S'}, {KeyAction::ToControl}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KeyRule(nullptr, c.press, c.place), c.outcome)
            << "place " << c.place << " key " << int(c.press.key) << " alt " << c.press.alt;
    // The separator and places outside the toolbar are no button.
    EXPECT_EQ(KeyRule(Focused(Toggle), {KeyName::Right}, separator), KeyOutcome{KeyAction::Nothing});
    EXPECT_EQ(KeyRule(Focused(Toggle), {KeyName::Right}, last + 1), KeyOutcome{KeyAction::Nothing});
}

TEST_F(Keyboard, TheKeyIsShownAfterTheTooltipInGermanKeyNames)
{
    // Ctrl is written Strg and Shift Umschalt, joined by "+". A key with no letter gives empty
    // text.
    EXPECT_EQ(CommandKeyText({'S'}), "Strg+S");
    EXPECT_EQ(CommandKeyText({'C', true}), "Strg+Umschalt+C");
    EXPECT_EQ(CommandKeyText({}), "");
    EXPECT_EQ(ToolbarToolTip(ToolbarEntries[ToolbarPlaceOf(SaveId)]), "Speichern (Strg+S)");
    // Each button's tooltip is its text plus " (key)". Separators get an empty string.
    for (const ToolbarEntry &entry : ToolbarEntries)
        EXPECT_EQ(ToolbarToolTip(entry), entry.commandId == SeparatorId
                                             ? std::string()
                                             : std::string(entry.toolTip) + " (" + CommandKeyText(entry.key) + ")");
}
