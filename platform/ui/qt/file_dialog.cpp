// The file dialog: Windows paths as the program sees them (drive Z: is "/",
// other letters their mapped folders) shown as the folders they name, and
// the chosen file handed back as a Windows path. Replaying, the script's
// path is typed into the dialog's name field and Enter pressed.
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest/QTest>

#include <win32/path_map.h>

#include "../text_marks.h"
#include "../transcript_lines.h"
#include "replay.h"
#include "text.h"

namespace ui::qt {
namespace {

// The flag the host honours: asking before a file is replaced.
constexpr DWORD kOverwritePrompt = 0x00000002;

// "Xml Files (*.xml)|*.xml||" as Qt's "Xml Files (*.xml)" filters.
QStringList Filters(std::string_view filter)
{
    QStringList parts = FromCp932(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        filters << (parts[i].contains(u'(')
                        ? parts[i]
                        : parts[i] + QStringLiteral(" (") + patterns + QStringLiteral(")"));
    }
    return filters;
}

QString LinuxPath(std::string_view windowsPath, layer::PathUse use)
{
    auto path = layer::ToLinuxPath(windowsPath, use);
    return path ? QString::fromStdString(path->string()) : QString();
}

}  // namespace

FileDialogAnswer QtHost::FileDialog(const FileDialogRequest& r)
{
    State& s = *state_;
    std::string line = std::string("file ") + (r.open ? "open " : "save ") + Quote(r.title) + " folder " +
                       Quote(r.initialFolder) + " name " + Quote(r.fileName) + " ext " +
                       Quote(r.defaultExtension) + " filter " + Quote(r.filter) + " flags " +
                       FileDialogFlags(r.flags) + " -> ";
    if (s.closed) return s.recorder->FileDialog(r);
    const Step* step = s.replay ? TakeStepOf(s, StepKind::File) : nullptr;
    std::string from = step ? FromStep(*step) : s.replay ? " (unanswered)" : " (user)";

    QFileDialog dialog(s.OwnerWidget(r.owner), FromCp932(r.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(r.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(r.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // A replayed run never stops at a question the script cannot answer.
    if (s.replay || !(r.flags & kOverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (QString folder = LinuxPath(r.initialFolder, layer::PathUse::Open); !folder.isEmpty())
        dialog.setDirectory(folder);
    if (QStringList filters = Filters(r.filter); !filters.isEmpty()) dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(FromCp932(r.defaultExtension));
    if (!r.fileName.empty() && r.fileName.find('*') == std::string::npos)
        dialog.selectFile(FromCp932(r.fileName));

    bool finished = false;
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&finished] { finished = true; });
    dialog.show();
    if (s.replay) {
        static_cast<void>(QTest::qWaitForWindowExposed(&dialog));
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QString path = step && !step->none ? LinuxPath(step->text, layer::PathUse::Create) : QString();
        if (name && !path.isEmpty()) {
            name->setFocus(Qt::OtherFocusReason);
            name->selectAll();
            Type(name, path);
            QTest::keyClick(name, Qt::Key_Return);
        } else {
            dialog.reject();
        }
    }
    s.RunUntil([&finished] { return finished; });

    FileDialogAnswer answer;
    if (dialog.result() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        auto windowsPath = layer::ToWindowsPath(dialog.selectedFiles().front().toStdString());
        if (windowsPath) answer = {true, *windowsPath};
    }
    s.Note(line + (answer.ok ? Quote(answer.path) : std::string("cancel")) + from);
    return answer;
}

}  // namespace ui::qt
