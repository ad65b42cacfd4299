// Pop-up menus: the program's items at the point it names; the command
// chosen, 0 when the menu is closed without one. Replaying, the script's
// item is clicked, or the menu is closed with Esc.
#include <QMenu>
#include <QtTest/QTest>

#include "../text_marks.h"
#include "replay.h"
#include "text.h"

namespace ui::qt {
namespace {

// The item flag the host shows: a check mark.
constexpr UINT kChecked = 0x0008;

}  // namespace

UINT QtHost::PopupMenu(const MenuRequest& request)
{
    State& s = *state_;
    std::string line = "menu";
    for (size_t i = 0; i < request.items.size(); ++i)
        line += (i ? " | " : " ") + std::to_string(request.items[i].id) + " " + Quote(request.items[i].text);
    line += " -> ";
    if (s.closed) return s.recorder->PopupMenu(request);
    const Step* step = s.replay ? TakeStepOf(s, StepKind::Menu) : nullptr;
    std::string from = step ? FromStep(*step) : s.replay ? " (unanswered)" : " (user)";

    QMenu menu(s.OwnerWidget(request.owner));
    std::vector<std::pair<QAction*, UINT>> actions;
    for (const MenuItem& item : request.items) {
        QAction* action = menu.addAction(FromCp932(item.text));
        action->setCheckable((item.flags & kChecked) != 0);
        action->setChecked((item.flags & kChecked) != 0);
        actions.emplace_back(action, item.id);
    }
    UINT chosen = 0;
    QObject::connect(&menu, &QMenu::triggered, &menu, [&](QAction* triggered) {
        for (const auto& [action, id] : actions)
            if (action == triggered) chosen = id;
    });
    menu.popup(QPoint(request.at.x, request.at.y));
    if (s.replay) {
        static_cast<void>(QTest::qWaitForWindowExposed(&menu));
        QAction* wanted = nullptr;
        for (const auto& [action, id] : actions)
            if (step && !step->none && id == static_cast<UINT>(step->id)) wanted = action;
        if (step && !step->none && !wanted)
            from = " (step " + std::to_string(step->line) + " names no command of the menu)";
        if (wanted)
            QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(wanted).center());
        else
            QTest::keyClick(&menu, Qt::Key_Escape);
    }
    s.RunUntil([&] { return chosen != 0 || !menu.isVisible(); });
    s.Note(line + (chosen ? std::to_string(chosen) : std::string("none")) + from);
    return chosen;
}

}  // namespace ui::qt
