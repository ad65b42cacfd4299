// List views (report style): the layer's columns and rows, with check boxes
// when the list has them, each column wide enough for its texts. A row the user ticks is ticked in the layer
// and the parent hears LVN_ITEMCHANGED with the state images of the change.
#include <algorithm>

#include <QHeaderView>
#include <QTreeWidget>

#include <win32/controls.h>

#include "controls.h"
#include "text.h"

namespace ui::qt {
namespace {

constexpr UINT kUncheckedImage = 1u << 12;
constexpr UINT kCheckedImage = 2u << 12;

void TellTicked(HWND list, int row, bool checked)
{
    InputScope input;
    layer::ListSetCheck(list, row, checked);
    NMLISTVIEW change;
    change.hdr.hwndFrom = list;
    change.hdr.idFrom = static_cast<uintptr_t>(GetDlgCtrlID(list));
    change.hdr.code = LVN_ITEMCHANGED;
    change.iItem = row;
    change.uChanged = LVIF_STATE;
    change.uNewState = checked ? kCheckedImage : kUncheckedImage;
    change.uOldState = checked ? kUncheckedImage : kCheckedImage;
    SendMessageA(GetParent(list), WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change));
}

bool SameColumns(const std::vector<layer::ListColumn>& a, const std::vector<layer::ListColumn>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].heading != b[i].heading || a[i].width != b[i].width) return false;
    return true;
}

bool SameRows(const std::vector<layer::ListRow>& a, const std::vector<layer::ListRow>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].cells != b[i].cells || a[i].checked != b[i].checked) return false;
    return true;
}

class ListMirror : public ControlMirror {
public:
    ListMirror(HWND hwnd, QTreeWidget* tree) : ControlMirror(hwnd, tree), tree_(tree)
    {
        tree->setRootIsDecorated(false);
        tree->setUniformRowHeights(true);
        tree->setAllColumnsShowFocus(true);
        QObject::connect(tree, &QTreeWidget::itemChanged, tree, [this](QTreeWidgetItem* item, int column) {
            if (column != 0) return;
            int row = tree_->indexOfTopLevelItem(item);
            bool checked = item->checkState(0) == Qt::Checked;
            if (row >= 0 && static_cast<size_t>(row) < rows_.size() &&
                rows_[static_cast<size_t>(row)].checked != checked) {
                rows_[static_cast<size_t>(row)].checked = checked;
                TellTicked(Window(), row, checked);
            }
        });
    }

    void Sync(const layer::WindowState& state) override
    {
        bool boxes = (state.listExStyle & LVS_EX_CHECKBOXES) != 0;
        if (SameColumns(state.columns, columns_) && SameRows(state.rows, rows_) && boxes == boxes_) return;
        columns_ = state.columns;
        rows_ = state.rows;
        boxes_ = boxes;
        QSignalBlocker quiet(tree_);
        tree_->clear();
        QStringList headings;
        for (const auto& column : columns_) headings << FromCp932(column.heading);
        tree_->setColumnCount(std::max<int>(1, static_cast<int>(columns_.size())));
        tree_->setHeaderLabels(headings);
        tree_->header()->setVisible(!columns_.empty());
        for (const auto& row : rows_) {
            auto* item = new QTreeWidgetItem(tree_);
            for (size_t cell = 0; cell < row.cells.size(); ++cell)
                item->setText(static_cast<int>(cell), FromCp932(row.cells[cell]));
            if (boxes_) item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
        }
        SetColumnWidths();
    }

private:
    // The widths the program gave, except that a column whose texts (with
    // the check box before them) need more in the host's font than in the
    // system's takes what they need, and the last column gives it back as
    // far as its own texts allow: the list keeps its width and no code is
    // cut to "4…". A column of width 0 stays hidden.
    void SetColumnWidths()
    {
        const int count = static_cast<int>(columns_.size());
        int borrowed = 0;
        for (int i = 0; i < count; ++i) {
            int width = columns_[static_cast<size_t>(i)].width;
            const int needed = std::max(static_cast<QAbstractItemView*>(tree_)->sizeHintForColumn(i),
                                        tree_->header()->sectionSizeHint(i));
            if (i + 1 < count && width > 0 && width < needed) {
                borrowed += needed - width;
                width = needed;
            } else if (i + 1 == count && width > 0) {
                width = std::max(width - borrowed, std::min(width, needed));
            }
            tree_->setColumnWidth(i, width);
        }
    }

    QTreeWidget* tree_;
    std::vector<layer::ListColumn> columns_;
    std::vector<layer::ListRow> rows_;
    bool boxes_ = false;
};

}  // namespace

std::unique_ptr<ControlMirror> MakeList(const layer::WindowState& state, QWidget* parent)
{
    return std::make_unique<ListMirror>(state.hwnd, new QTreeWidget(parent));
}

}  // namespace ui::qt
