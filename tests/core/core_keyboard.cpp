// What keys do between the controls, on the window as the program builds it.

#include "fixture.h"
#include "shell/keyboard.h"

namespace {

class Keyboard : public ProgramTest {};

enum Focus { Nothing, IncludeBox, Toggle, Option, Output };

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
    return nullptr;
}

} // namespace

// Arrow keys never move the focus between controls, with any modifiers held;
// only the output box takes them, for its caret.
TEST_F(Keyboard, ArrowKeysMoveNoFocusWhateverIsHeld)
{
    for (Focus focus : {Nothing, IncludeBox, Toggle, Option, Output})
        for (KeyName key : {KeyName::Left, KeyName::Right, KeyName::Up, KeyName::Down})
            for (int held = 0; held < 8; ++held) {
                const KeyPress press{key, bool(held & 1), bool(held & 2), bool(held & 4)};
                SCOPED_TRACE(testing::Message() << "focus " << focus << " key " << int(key) << " held " << held);
                EXPECT_EQ(KeyRule(Focused(focus), press),
                          focus == Output ? KeyOutcome::ToControl : KeyOutcome::Nothing);
            }
}

TEST_F(Keyboard, TabMovesTheFocusAndOnlyAPlainTabIsTypedIntoTheOutputBox)
{
    struct Case {
        Focus focus;
        KeyPress press;
        KeyOutcome outcome;
    };
    const Case cases[] = {
        {Nothing, {KeyName::Tab}, KeyOutcome::FocusNext},
        {Nothing, {KeyName::Tab, true}, KeyOutcome::FocusPrevious},
        {Toggle, {KeyName::Tab}, KeyOutcome::FocusNext},
        {Toggle, {KeyName::Tab, true}, KeyOutcome::FocusPrevious},
        {Toggle, {KeyName::Tab, false, true}, KeyOutcome::FocusNext},
        {Toggle, {KeyName::Tab, true, true}, KeyOutcome::FocusPrevious},
        {Option, {KeyName::Tab}, KeyOutcome::FocusNext},
        {IncludeBox, {KeyName::Tab, true}, KeyOutcome::FocusPrevious},
        {Output, {KeyName::Tab}, KeyOutcome::ToControl},
        {Output, {KeyName::Tab, true}, KeyOutcome::FocusPrevious},
        {Output, {KeyName::Tab, false, true}, KeyOutcome::FocusNext},
        {Output, {KeyName::Tab, true, true}, KeyOutcome::FocusPrevious},
        // Alt+Tab is the system's.
        {Toggle, {KeyName::Tab, false, false, true}, KeyOutcome::ToControl},
        {Output, {KeyName::Tab, false, false, true}, KeyOutcome::ToControl},
        // Space and every other key go to the control.
        {Toggle, {KeyName::Other}, KeyOutcome::ToControl},
        {Option, {KeyName::Other, true, true, true}, KeyOutcome::ToControl},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "focus " << c.focus << " shift " << c.press.shift << " ctrl "
                                        << c.press.control << " alt " << c.press.alt);
        EXPECT_EQ(KeyRule(Focused(c.focus), c.press), c.outcome);
    }
}

TEST_F(Keyboard, TheFocusChainWrapsBothWaysAndSkipsWhatTakesNoFocus)
{
    ASSERT_EQ(TabStops.size(), 8u * 41 + 8 + 1);
    // From no control: the first "Inc" box forward, the output box backward.
    EXPECT_EQ(NextTabStop(nullptr, true), IncludeBoxes[0]);
    EXPECT_EQ(NextTabStop(nullptr, false), OutputBox);
    EXPECT_EQ(NextTabStop(SegmentFrames[2], true), IncludeBoxes[0]);
    EXPECT_EQ(NextTabStop(IncludeBoxes[0], true), PixelButtons[0][1][1]);
    EXPECT_EQ(NextTabStop(PixelButtons[0][5][1], true), PixelButtons[0][1][2]);
    EXPECT_EQ(NextTabStop(PixelButtons[0][5][8], true), IncludeBoxes[1]);
    EXPECT_EQ(NextTabStop(PixelButtons[7][5][8], true), ActiveOptions[0]);
    EXPECT_EQ(NextTabStop(ActiveOptions[7], true), OutputBox);
    EXPECT_EQ(NextTabStop(OutputBox, true), IncludeBoxes[0]);
    EXPECT_EQ(NextTabStop(IncludeBoxes[0], false), OutputBox);
    EXPECT_EQ(NextTabStop(ActiveOptions[0], false), PixelButtons[7][5][8]);

    Memory::ControlOf(PixelButtons[0][1][1]).disabled = true;
    EXPECT_EQ(NextTabStop(IncludeBoxes[0], true), PixelButtons[0][2][1]);
    EXPECT_EQ(NextTabStop(PixelButtons[0][2][1], false), IncludeBoxes[0]);
    for (Memory::Control &control : Memory::Controls)
        control.disabled = true;
    EXPECT_EQ(NextTabStop(IncludeBoxes[0], true), nullptr);
}
