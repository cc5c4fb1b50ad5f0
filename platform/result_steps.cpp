// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/result_steps.h"

#include "platform/MsgBox.h"
#include "platform/change_sentence.h"
#include "platform/scripted.h"
#include "platform/vb.h"

#include <QAbstractItemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace platform {

namespace {

/// Who is told of a change of a window's controls: the window's own record, and the records that follow
/// some of its controls.
struct Told {
    // Null once the owning record is destroyed, after which Of returns null for this window.
    ResultSteps* own = nullptr;
    // Records that called follow on this window; Notice skips any that is no longer in alive().
    std::vector<ResultSteps*> followers;
};

// A function-local static, so the map exists on first use. It is keyed by top-level window, and
// each entry is erased when that window is destroyed.
std::map<const QWidget*, Told>& registry() {
    static std::map<const QWidget*, Told> windows;
    return windows;
}

// Holds every record constructed and not yet destroyed. Notice checks each follower against it
// before calling it, because an earlier call in the same pass may have destroyed that follower.
std::set<const ResultSteps*>& alive() {
    static std::set<const ResultSteps*> records;
    return records;
}

/// Drops the window from the registry once it is gone.
Told& toldOf(const QWidget* window) {
    // try_emplace creates an empty Told only on the first lookup of a window, so the destroyed
    // connection is made once per window.
    auto [at, added] = registry().try_emplace(window);
    if (added) {
        QObject::connect(window, &QObject::destroyed, [window] { registry().erase(window); });
    }
    return at->second;
}

/// Whether the engineer can change the control's value: what a window's record counts as an input unless
/// told otherwise.
bool isInputKind(const Control& control) {
    // ListView is left out here: watch() counts a list view only when feedsColumns has declared
    // it.
    return dynamic_cast<const TextBox*>(&control) != nullptr ||
           dynamic_cast<const ComboBox*>(&control) != nullptr ||
           dynamic_cast<const CheckBox*>(&control) != nullptr ||
           dynamic_cast<const OptionButton*>(&control) != nullptr ||
           dynamic_cast<const ListBox*>(&control) != nullptr ||
           dynamic_cast<const UpDown*>(&control) != nullptr ||
           dynamic_cast<const ScrollBar*>(&control) != nullptr;
}

const std::string kEmptied(kEmptiedSentence);

// Strips trailing runs of each tail in the listed order, full-width colon first. For example,
// "Speed:" loses its colon and becomes "Speed".
std::string trimmedCaption(std::string caption) {
    for (const char* tail : {"：", ":", " ", "\t", "\n"}) {
        const std::string t(tail);
        while (caption.size() >= t.size() && caption.compare(caption.size() - t.size(), t.size(), t) == 0) {
            caption.erase(caption.size() - t.size());
        }
    }
    return caption;
}

/// The options sharing a container with `option`, in their container's order.
std::vector<OptionButton*> groupOf(const OptionButton& option) {
    std::vector<OptionButton*> group;
    const QWidget* parent = option.widget()->parentWidget();
    // With no parent, the option is a group of its own.
    if (parent == nullptr) {
        return {const_cast<OptionButton*>(&option)};
    }
    // Only direct children of the parent count, in findChildren order; radio buttons with no
    // Control behind them are skipped.
    for (QRadioButton* radio : parent->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        if (auto* other = dynamic_cast<OptionButton*>(Control::of(radio))) {
            group.push_back(other);
        }
    }
    return group;
}

/// The caption of the label left of `control` on its line, "" when none stands there.
std::string captionBeside(const Control& control) {
    const QWidget* w = control.widget();
    if (w->parentWidget() == nullptr) {
        return {};
    }
    const QRect at = w->geometry();
    std::string caption;
    // The starting bound of left+1 admits any label whose left edge lies from 0 up to the
    // control's left. For example, a control at x=120 with labels at x=10 and x=60 on its line
    // keeps the one at 60, since 60 < 110.
    int nearest = at.left() + 1;
    for (const QLabel* label : w->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect l = label->geometry();
        if (l.left() < at.left() && at.left() - l.left() < nearest &&
            std::abs(l.center().y() - at.center().y()) < std::max(at.height(), 1)) {
            nearest = at.left() - l.left();
            caption = label->text().toStdString();
        }
    }
    return caption;
}

// Splits on newlines: "" gives no rows, "a\nb" gives two, and "a\n" gives "a" followed by an empty
// row.
std::vector<std::string> rowsOf(const std::string& value) {
    std::vector<std::string> rows;
    std::size_t from = 0;
    while (from <= value.size() && !value.empty()) {
        const std::size_t end = value.find('\n', from);
        rows.push_back(value.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) {
            break;
        }
        from = end + 1;
    }
    return rows;
}

/// Two values of an input are one when their texts are, or when both are numbers of one value: a box a
/// step rewrote as "6.00" and typed back as "6" changed nothing.
bool sameValue(const std::string& a, const std::string& b) {
    if (a == b) {
        return true;
    }
    // Differing texts count as one value only when both parse through vb::StrictNumber and the
    // numbers compare equal.
    const std::optional<double> x = vb::StrictNumber(a), y = vb::StrictNumber(b);
    return x && y && *x == *y;
}

/// What a list's rows changed by: its count, or its first row that differs.
std::string listChange(const std::string& name, const std::string& was, const std::string& is) {
    const std::vector<std::string> before = rowsOf(was), after = rowsOf(is);
    // A change of count is reported alone; rows are compared only when the counts agree.
    if (before.size() != after.size()) {
        return name + "已由" + std::to_string(before.size()) + "行变为" + std::to_string(after.size()) + "行";
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Only the first differing row is named. For example, rows {"1","2","3"} against
        // {"1","5","3"} name row 2 (i + 1).
        if (before[i] != after[i]) {
            return name + "第" + std::to_string(i + 1) + "行已由" + before[i] + "变为" + after[i];
        }
    }
    // Equal rows give "", which showHint joins without a separator.
    return {};
}

/// The control a change is kept under: a group of options is one input.
Control& keyOf(Control& control) {
    if (auto* option = dynamic_cast<OptionButton*>(&control)) {
        const std::vector<OptionButton*> group = groupOf(*option);
        // Every option of one group maps to the first option of its container, so feeds_, names_
        // and ignored_ hold one entry per group.
        if (!group.empty()) {
            return *group.front();
        }
    }
    return control;
}

} // namespace

namespace {
// Splits each row given by rowsOf at commas. For example, "1,2\n3" gives {{"1","2"},{"3"}}; this
// is the form ValueOf writes for a ListView.
std::vector<std::vector<std::string>> cellsOf(const std::string& rows) {
    std::vector<std::vector<std::string>> cells;
    for (const std::string& row : rowsOf(rows)) {
        std::vector<std::string> line;
        std::size_t from = 0;
        for (;;) {
            const std::size_t comma = row.find(',', from);
            line.push_back(row.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
            if (comma == std::string::npos) {
                break;
            }
            from = comma + 1;
        }
        cells.push_back(std::move(line));
    }
    return cells;
}
} // namespace

namespace {
// Grows by the column count at each row read or compared, so CellsCompared measures how much work
// the caches saved.
std::uint64_t g_cellsCompared = 0;
} // namespace

std::uint64_t ResultSteps::CellsCompared() {
    return g_cellsCompared;
}

// Per-list caches of a declared ListView's cells. The model's signals mark dirty rows, so now(),
// see() and compareComputed() reread or recompare only those rows.
struct ResultSteps::ListCells {
    using Row = std::vector<std::string>;
    using Table = std::vector<Row>;

    /// The rows changed since a table was brought up to date: every row, or those listed. Only cells set
    /// and rows appended keep the others where they stand; any other change of the rows marks every row.
    struct Since {
        // Starts true, so the first now() reads every row.
        bool every = true;
        std::set<int> rows;
        void mark(int first, int last) {
            // Adds nothing while every is set, since every row is already marked.
            for (int r = first; !every && r <= last; ++r) {
                rows.insert(r);
            }
        }
        void all() {
            every = true;
            rows.clear();
        }
        void clear() {
            every = false;
            rows.clear();
        }
    };

    // Holds a reference into the ColumnList that feedsColumns stored, so this object must not
    // outlive that entry.
    ListView& list;
    const std::vector<Column>& columns;
    // live mirrors the list as it now shows; seen is what columnsChanged last compared against;
    // computed is what the steps were last computed with.
    Table live, seen, computed;
    // Each table has its own dirty set, so each catches up independently of the others.
    Since forLive, forSeen, forDiff;
    /// The cells of input columns where `computed` and `live` differ, row by row, while their counts agree.
    std::set<std::pair<int, std::size_t>> differ;
    /// Whether a step writes a column; the steps the input columns reach (found once the steps are known);
    /// the count of rows when the list was last named.
    bool writes = false;
    // Stays empty until columnsChanged fills it. setSteps clears it because dependents change with
    // the steps.
    std::vector<int> reached;
    // Lets columnsChanged skip redrawing the hint when the count it would name is the one already
    // named.
    std::size_t namedCount = 0;

    ListCells(ListView& l, const std::vector<Column>& c) : list(l), columns(c) {
        // A negative step marks a column that a step writes rather than one it reads.
        writes = std::any_of(columns.begin(), columns.end(), [](const Column& k) { return k.step < 0; });
    }

    // A single change marks the same rows dirty for all three tables.
    void changed(int first, int last) {
        for (Since* since : {&forLive, &forSeen, &forDiff}) {
            since->mark(first, last);
        }
    }
    void reordered() {
        for (Since* since : {&forLive, &forSeen, &forDiff}) {
            since->all();
        }
    }

    /// Row `r` as ValueOf shows it: the first cell and one per further column header.
    Row read(int r) {
        // Counts a whole row's worth of cells even when fewer headers exist.
        g_cellsCompared += columns.size();
        // ListItems is 1-based, hence r + 1.
        ListItem& item = list.ListItems(r + 1);
        const int headers = list.ColumnHeaders.Count();
        Row row(columns.size());
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c == 0) {
                row[c] = item.Text();
            } else if (static_cast<int>(c) < headers) {
                row[c] = item.SubItems(static_cast<int>(c));
            }
        }
        return row;
    }
    /// `value` as ValueOf gives a list, in cells.
    Table parse(const std::string& value) const {
        // Pads or truncates each row to the column count, so cell indices line up with read().
        Table table = cellsOf(value);
        for (Row& row : table) {
            row.resize(columns.size());
        }
        return table;
    }

    const Table& now() {
        const int count = list.ListItems.Count();
        // Fewer rows than cached means rows went away without a signal marking them, so every row
        // is reread.
        if (static_cast<std::size_t>(count) < live.size()) {
            reordered(); // a change the model did not tell of
        }
        if (forLive.every) {
            live.clear();
            live.reserve(static_cast<std::size_t>(count));
            for (int r = 0; r < count; ++r) {
                live.push_back(read(r));
            }
        } else {
            // The resize keeps cached rows and adds blank ones for appended rows; changed() marked
            // those rows, so the loop below fills them in.
            live.resize(static_cast<std::size_t>(count));
            for (int r : forLive.rows) {
                if (r < count) {
                    live[static_cast<std::size_t>(r)] = read(r);
                }
            }
        }
        // After this, live matches the list, and only new signals mark rows again.
        forLive.clear();
        return live;
    }

    // A cell beyond either table reads as "", so tables of different sizes compare cell by cell as
    // blanks.
    static std::string cell(const Table& table, std::size_t r, std::size_t c) {
        return r < table.size() && c < table[r].size() ? table[r][c] : std::string();
    }
    /// The earliest step of an input column.
    std::optional<int> earliestInput() const {
        std::optional<int> earliest;
        for (const Column& column : columns) {
            if (column.step >= 0) {
                // Columns with a negative step are written by steps and never count as input.
                earliest = earliest ? std::min(*earliest, column.step) : column.step;
            }
        }
        return earliest;
    }
    /// The earliest step the cells of row `r` that differ between `was` and `is` reach.
    void reachOfRow(const Table& was, const Table& is, std::size_t r, std::optional<int>& earliest) const {
        g_cellsCompared += columns.size();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const int step = columns[c].step;
            // Only lowers earliest. For example, differing cells in columns of steps 2 and 1 leave
            // 1.
            if (step >= 0 && (!earliest || step < *earliest) && !sameValue(cell(was, r, c), cell(is, r, c))) {
                earliest = step;
            }
        }
    }

    /// The rows to compare with those last seen.
    template <class Each> void eachUnseen(Each each) const {
        // When every row is marked, all live rows are visited, including rows that seen lacks.
        if (forSeen.every) {
            for (std::size_t r = 0; r < live.size(); ++r) {
                each(r);
            }
            return;
        }
        for (int r : forSeen.rows) {
            if (static_cast<std::size_t>(r) < live.size()) {
                each(static_cast<std::size_t>(r));
            }
        }
    }
    /// Whether a column a step writes holds a figure it did not hold when last seen.
    bool resultsWritten() const {
        bool written = false;
        if (writes) {
            eachUnseen([&](std::size_t r) {
                for (std::size_t c = 0; c < columns.size() && !written; ++c) {
                    // A result column counts as newly written only when it now holds text that
                    // differs from what was seen; a column emptied since then does not count.
                    written = columns[c].step < 0 && !cell(live, r, c).empty() &&
                              cell(seen, r, c) != cell(live, r, c);
                }
            });
        }
        return written;
    }
    /// The earliest step the cells changed since they were last seen reach, nullopt for none.
    std::optional<int> unseenReach() const {
        // When the row count changed, any input column may be reached, so the earliest input step
        // is returned.
        if (seen.size() != live.size()) {
            return earliestInput();
        }
        std::optional<int> earliest;
        // Compares only the rows marked since see() was last called.
        eachUnseen([&](std::size_t r) { reachOfRow(seen, live, r, earliest); });
        return earliest;
    }
    /// The cells as they stand are seen.
    void see() {
        if (forSeen.every) {
            // Otherwise only the marked rows are copied; the resize drops or adds rows to match
            // the live count.
            seen = live;
        } else {
            seen.resize(live.size());
            for (int r : forSeen.rows) {
                if (static_cast<std::size_t>(r) < live.size()) {
                    seen[static_cast<std::size_t>(r)] = live[static_cast<std::size_t>(r)];
                }
            }
        }
        forSeen.clear();
    }

    /// `differ` for the rows changed since it was last brought up to date.
    void compareRow(std::size_t r) {
        g_cellsCompared += columns.size();
        // Removes every (r, c) pair using the two lower bounds. For example, r=3 removes (3,0)
        // through (3,n) and leaves rows 2 and 4 alone.
        differ.erase(differ.lower_bound({static_cast<int>(r), 0}),
                     differ.lower_bound({static_cast<int>(r) + 1, 0}));
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Only input columns are compared, and sameValue treats "6.00" and "6" as unchanged.
            if (columns[c].step >= 0 && !sameValue(cell(computed, r, c), cell(live, r, c))) {
                differ.emplace(static_cast<int>(r), c);
            }
        }
    }
    void compareComputed() {
        // A full pass rebuilds differ from nothing; otherwise the marked rows replace their old
        // entries.
        if (forDiff.every) {
            differ.clear();
            for (std::size_t r = 0; r < live.size(); ++r) {
                compareRow(r);
            }
        } else {
            for (int r : forDiff.rows) {
                if (static_cast<std::size_t>(r) < live.size()) {
                    compareRow(static_cast<std::size_t>(r));
                }
            }
        }
        forDiff.clear();
    }

    /// The results were computed with the cells as they stand.
    void computedNow() {
        // computed equals live here, so differ is empty and no row is unseen.
        computed = now();
        seen = live;
        differ.clear();
        forSeen.clear();
        forDiff.clear();
    }
    /// ... with the cells of `value` (ValueOf's form), also last seen so.
    void computedWith(const std::string& value) {
        // A table parsed from a value may differ from live anywhere, so all rows are marked for
        // the next see() and compareComputed().
        computed = parse(value);
        seen = computed;
        forSeen.all();
        forDiff.all();
    }
};

// lifetime_ is the context of every connection made below and in follow, so those connections end
// when the record is destroyed.
ResultSteps::ResultSteps(Form& form) : form_(form), lifetime_(std::make_unique<QObject>()) {
    alive().insert(this);
    // A later record made for the same window replaces this one as its owner.
    toldOf(form_.window()).own = this;
}

ResultSteps::~ResultSteps() {
    alive().erase(this);
    // A record may own one window and follow others, so every entry is scanned.
    for (auto& [window, told] : registry()) {
        if (told.own == this) {
            told.own = nullptr;
        }
        std::erase(told.followers, this);
    }
}

ResultSteps* ResultSteps::Of(const QWidget* window) {
    const auto at = registry().find(window);
    // Null for a window that never had a record, or whose owner was destroyed.
    return at == registry().end() ? nullptr : at->second.own;
}

void ResultSteps::setSteps(std::vector<Step> steps) {
    steps_ = std::move(steps);
    // Every step starts Empty, with no refusal text and not emptied by an input, until opened() or
    // compute sets it.
    states_.assign(steps_.size(), State::Empty);
    // emptySteps stamps this with the writes_ count at which it emptied the step; changedReaching
    // and columnsChanged compare the stamp with writes_.
    emptiedAt_.assign(steps_.size(), ~0ULL);
    for (auto& [list, columns] : columnLists_) {
        columns.cells->reached.clear();
    }
    emptiedByInput_.assign(steps_.size(), false);
    refusals_.assign(steps_.size(), std::string());
    resultSet_.clear();
    // Results may have changed, so the next snapshot or blankInputOf rebuilds the watched inputs.
    rewatch_ = true;
    for (Step& step : steps_) {
        for (Control* result : step.results) {
            resultSet_.insert(result);
            // An emptied result is no input left blank: a report reading it must not mark it as one.
            if (auto* box = dynamic_cast<TextBox*>(result);
                box != nullptr && box->entry() == TextBox::Entry::Number) {
                // Only boxes entered as Number are switched; other entries keep their setting.
                box->setEntry(TextBox::Entry::OptionalNumber);
            }
        }
    }
}

void ResultSteps::setHint(Label& line) {
    hint_ = &line;
}

void ResultSteps::feeds(int step, std::initializer_list<Control*> inputs) {
    feeds(step, std::vector<Control*>(inputs));
}

void ResultSteps::feeds(int step, const std::vector<Control*>& inputs) {
    for (Control* input : inputs) {
        // Stored under the group key, so feeding any one option of a group feeds the whole group.
        feeds_[&keyOf(*input)] = step;
        rewatch_ = true;
    }
}

void ResultSteps::feedsColumns(ListView& list, std::string row, std::string unit,
                               std::vector<Column> columns) {
    // Defaults to the step count, so a list with no input column maps to an out-of-range step that
    // dependents turns into no steps.
    int earliest = static_cast<int>(steps_.size());
    for (const Column& column : columns) {
        earliest = column.step >= 0 ? std::min(earliest, column.step) : earliest;
    }
    feeds_[&list] = earliest;
    rewatch_ = true;
    // A repeated declaration of the same list overwrites the entry, and with it the old ListCells.
    ColumnList& declared = columnLists_[&list];
    declared = {std::move(row), std::move(unit), std::move(columns), nullptr};
    // Built after the columns are moved in, so the reference points at the stored vector. The old
    // ListCells is freed, and its connections then fail to lock their weak_ptr.
    declared.cells = std::make_shared<ListCells>(list, declared.columns);
    // The list's model says which rows each change touched, whether or not the record is told of it then.
    const QAbstractItemModel* model = static_cast<QTreeWidget*>(list.widget())->model();
    const std::weak_ptr<ListCells> cells = declared.cells;
    const auto all = [cells] {
        if (const auto c = cells.lock()) {
            c->reordered();
        }
    };
    QObject::connect(model, &QAbstractItemModel::dataChanged, lifetime_.get(),
                     [cells](const QModelIndex& from, const QModelIndex& to) {
                         // Only top-level rows are tracked; changes under a parent index are
                         // ignored.
                         if (const auto c = cells.lock(); c && !from.parent().isValid()) {
                             c->changed(from.row(), to.row());
                         }
                     });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, lifetime_.get(),
                     [cells, model](const QModelIndex& parent, int first, int last) {
                         const auto c = cells.lock();
                         if (!c || parent.isValid()) {
                             return;
                         }
                         // An insert ending at the last row is an append. For example, with 3
                         // rows, inserting rows 3 to 4 gives 5 rows and marks 3..4, while an
                         // insert at row 1 marks every row.
                         if (last == model->rowCount() - 1) {
                             c->changed(first, last); // appended
                         } else {
                             c->reordered();
                         }
                     });
    // Removals, moves, resets, layout changes and column changes all shift cells, so every row is
    // marked.
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, lifetime_.get(), all);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, lifetime_.get(), all);
    QObject::connect(model, &QAbstractItemModel::modelReset, lifetime_.get(), all);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, lifetime_.get(), all);
    QObject::connect(model, &QAbstractItemModel::columnsInserted, lifetime_.get(), all);
    QObject::connect(model, &QAbstractItemModel::columnsRemoved, lifetime_.get(), all);
}

// Describes how the cells differ from those computed, naming only cells whose column reaches a
// step that an input emptied.
std::string ResultSteps::columnChanges(ColumnList& list) {
    ListCells& cells = *list.cells;
    const ListCells::Table& now = cells.now();
    // Remembers the row count now named, which columnsChanged compares against.
    cells.namedCount = now.size();
    const auto reachesEmptiedStep = [&](int step) {
        for (int k : dependents(step)) {
            if (emptiedByInput_[static_cast<std::size_t>(k)]) {
                return true;
            }
        }
        return false;
    };
    std::string changes;
    // When the counts differ, cells cannot be paired, so at most one count change is named, judged
    // by the earliest input column.
    if (cells.computed.size() != now.size()) {
        if (const std::optional<int> step = cells.earliestInput(); step && reachesEmptiedStep(*step)) {
            // For example, 3 rows computed and 4 now name the list's row label with "3" and "4",
            // each followed by the unit.
            AddChange(changes, list.row, std::to_string(cells.computed.size()) + list.unit,
                      std::to_string(now.size()) + list.unit);
        }
        return changes;
    }
    cells.compareComputed();
    for (const auto& [r, c] : cells.differ) {
        const Column& column = list.columns[c];
        if (reachesEmptiedStep(column.step)) {
            const auto row = static_cast<std::size_t>(r);
            // The name is the row label, the 1-based row and the column name; r=2 gives the label
            // followed by "3" and the column name.
            AddChange(changes, list.row + std::to_string(r + 1) + column.name,
                      OrBlank(ListCells::cell(cells.computed, row, c)),
                      OrBlank(ListCells::cell(now, row, c)));
        }
    }
    return changes;
}

void ResultSteps::columnsChanged(Control& control, ColumnList& list) {
    ListCells& cells = *list.cells;
    // Brings live up to date before anything below reads it.
    cells.now();
    if (cells.resultsWritten()) {
        // A step's figures written into the list advance writes_, so steps emptied before this are
        // no longer settled.
        ++writes_;
    }
    // Once every step the cells reach stands emptied with nothing written since, and the list is named, a
    // change of a cell can change no more than the line's naming of the list: each cell of a row added
    // costs that cell.
    if (cells.reached.empty()) {
        // The set keeps each column's step from being expanded twice; reached may still repeat
        // steps shared by several columns.
        std::set<int> steps;
        for (const Column& column : list.columns) {
            if (column.step >= 0 && steps.insert(column.step).second) {
                const std::vector<int> on = dependents(column.step);
                cells.reached.insert(cells.reached.end(), on.begin(), on.end());
            }
        }
    }
    // Settled means this list was already named in the hint, the hint line still shows what this
    // record last wrote, and every reached step was emptied at the current writes_ count.
    const bool settled = !assumeComputed_ &&
                         std::find(changed_.begin(), changed_.end(), &control) != changed_.end() &&
                         (hint_ == nullptr || hint_->Caption() == hintShown_) &&
                         std::all_of(cells.reached.begin(), cells.reached.end(), [this](int k) {
                             const auto step = static_cast<std::size_t>(k);
                             return states_[step] == State::Empty && emptiedAt_[step] == writes_;
                         });
    // Must run before see(), which overwrites seen with live.
    const std::optional<int> step = cells.unseenReach();
    cells.see();
    // A change of only what a step writes into the rows is no change of an input.
    if (!step) {
        return;
    }
    if (!settled) {
        changedReaching(control, dependents(*step));
    } else if (cells.computed.size() == cells.live.size() || cells.live.size() != cells.namedCount) {
        showHint(); // a count named as it was names the list as it was
    }
}

void ResultSteps::ignore(std::initializer_list<Control*> controls) {
    ignore(std::vector<Control*>(controls));
}

void ResultSteps::ignore(const std::vector<Control*>& controls) {
    for (Control* control : controls) {
        // Stored under the group key, like feeds.
        ignored_[&keyOf(*control)] = true;
    }
}

void ResultSteps::name(Control& input, std::string name) {
    // A name set here wins over every caption nameOf would otherwise find.
    names_[&keyOf(input)] = std::move(name);
}

void ResultSteps::setReach(std::function<std::optional<std::vector<int>>(Control&)> reach) {
    // When set and returning a value, it replaces the steps reachOf would derive from feeds_.
    reach_ = std::move(reach);
}

std::string ResultSteps::ValueOf(Control& control) {
    const QuietReads looking;
    if (auto* box = dynamic_cast<TextBox*>(&control)) {
        return box->Text();
    }
    if (auto* box = dynamic_cast<ComboBox*>(&control)) {
        return box->Text();
    }
    if (auto* box = dynamic_cast<CheckBox*>(&control)) {
        // 1 and 2 get their own words; any other value reads as unchecked.
        return box->Value() == 1 ? "勾选" : box->Value() == 2 ? "灰选" : "不勾选";
    }
    if (auto* option = dynamic_cast<OptionButton*>(&control)) {
        // The caption of the first selected option in its container; a fixed word when none is
        // selected.
        for (OptionButton* other : groupOf(*option)) {
            if (other->Value()) {
                return other->Caption();
            }
        }
        return "无";
    }
    if (auto* list = dynamic_cast<ListBox*>(&control)) {
        std::string chosen;
        for (int i = 0; i < list->ListCount(); ++i) {
            // A single-select list reports its ListIndex even when Selected is false for it.
            if (list->Selected(i) || (list->MultiSelect() == 0 && i == list->ListIndex())) {
                chosen += (chosen.empty() ? "" : "、") + list->List(i);
            }
        }
        return chosen;
    }
    if (auto* spin = dynamic_cast<UpDown*>(&control)) {
        return std::to_string(spin->Value());
    }
    if (auto* bar = dynamic_cast<ScrollBar*>(&control)) {
        return std::to_string(bar->Value());
    }
    if (auto* list = dynamic_cast<ListView*>(&control)) {
        std::string rows;
        // Rows are joined by newlines and cells by commas, the form cellsOf and ListCells::parse
        // read back.
        for (int i = 1; i <= list->ListItems.Count(); ++i) {
            ListItem& row = list->ListItems(i);
            std::string line = row.Text();
            for (int c = 1; c < list->ColumnHeaders.Count(); ++c) {
                line += "," + row.SubItems(c);
            }
            rows += (i > 1 ? "\n" : "") + line;
        }
        return rows;
    }
    return {};
}

std::string ResultSteps::nameOf(Control& control) {
    if (const auto named = names_.find(&control); named != names_.end()) {
        return named->second;
    }
    if (auto* option = dynamic_cast<OptionButton*>(&control)) {
        // An option inside a Frame is named by the frame's trimmed caption, when that caption is
        // not empty.
        if (auto* frame = dynamic_cast<Frame*>(Control::of(option->widget()->parentWidget()))) {
            if (std::string caption = trimmedCaption(frame->Caption()); !caption.empty()) {
                return caption;
            }
        }
        std::string captions;
        // Otherwise the group is named by its captions joined with "/".
        for (OptionButton* other : groupOf(*option)) {
            captions += (captions.empty() ? "" : "/") + other->Caption();
        }
        return captions;
    }
    if (auto* box = dynamic_cast<CheckBox*>(&control)) {
        return trimmedCaption(box->Caption());
    }
    if (!control.RowCaption().empty()) {
        return trimmedCaption(control.RowCaption());
    }
    if (std::string caption = trimmedCaption(captionBeside(control)); !caption.empty()) {
        return caption;
    }
    // Falls back to a fixed word, one for lists and one for any other input.
    return dynamic_cast<ListView*>(&control) != nullptr ? "列表" : "输入";
}

bool ResultSteps::isResult(const Control* control) const {
    return resultSet_.count(control) != 0;
}

void ResultSteps::watch() {
    watched_.clear();
    watchedSet_.clear();
    // Walks every descendant widget of the window, in findChildren order, skipping those with no
    // Control and results of steps.
    for (QWidget* w : form_.window()->findChildren<QWidget*>()) {
        Control* control = Control::of(w);
        if (control == nullptr || isResult(control)) {
            continue;
        }
        const bool list = dynamic_cast<ListView*>(control) != nullptr;
        // A list view is watched only when fed; other controls only when isInputKind accepts them.
        if (list ? feeds_.count(control) == 0 : !isInputKind(*control)) {
            continue;
        }
        Control& key = keyOf(*control);
        // Options of one group collapse to their key, which is watched once.
        if (watchedSet_.insert(&key).second) {
            watched_.push_back(&key);
        }
    }
    rewatch_ = false;
}

void ResultSteps::snapshot() {
    // The window's inputs are looked up once, not at every step computed: a press may compute many.
    if (rewatch_ || watched_.empty()) {
        watch();
    }
    computedWith_.clear();
    for (auto& [list, columns] : columnLists_) {
        if (watchedSet_.count(list) != 0) {
            // A list that is not watched is compared with no rows.
            columns.cells->computedNow();
        } else {
            columns.cells->computedWith({});
        }
    }
    for (Control* key : watched_) {
        // Lists are kept in their ListCells rather than as text.
        if (columnLists_.count(key) == 0) {
            computedWith_[key] = ValueOf(*key);
        }
    }
    // The values just computed with are also the values last seen, so recordChange ignores no-op
    // notices.
    lastSeen_ = computedWith_;
    // Nothing is emptied by an input at this point, since the results match the inputs.
    emptiedByInput_.assign(steps_.size(), false);
}

void ResultSteps::opened() {
    // Advances the count, so stamps made before opening never match.
    ++writes_;
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        bool shown = false;
        for (Control* result : steps_[i].results) {
            if (auto* label = dynamic_cast<Label*>(result)) {
                shown = shown || !label->Caption().empty();
            } else if (auto* list = dynamic_cast<ListView*>(result)) {
                shown = shown || list->ListItems.Count() > 0;
            } else {
                shown = shown || !ValueOf(*result).empty();
            }
        }
        // A step counts as computed when any of its results shows something: a label with a
        // caption, a list with rows, or any other non-empty value.
        states_[i] = shown ? State::Computed : State::Empty;
    }
    changed_.clear();
    rewatch_ = true;
    // Taken after the states are set, so the hint judges changes against the window as it opened.
    snapshot();
    open_ = true;
    showHint();
}

// Returns the name of an enabled, empty Number box with a declared domain other than AboveZero
// whose reach includes step, or "" when none.
std::string ResultSteps::blankInputOf(int step) {
    if (rewatch_ || watched_.empty()) {
        watch();
    }
    for (Control* key : watched_) {
        const auto* box = dynamic_cast<const TextBox*>(key);
        // A blank above 0 is refused by the window's own reading, which names it in its own words; a box
        // greyed out is not read in the mode the window stands in.
        if (box == nullptr || box->entry() != TextBox::Entry::Number || box->domain() == Domain::Undeclared ||
            box->domain() == Domain::AboveZero || !box->Enabled() || !box->Text().empty()) {
            continue;
        }
        if (const std::vector<int> reach = reachOf(*key); std::ranges::find(reach, step) != reach.end()) {
            return nameOf(*key);
        }
    }
    return {};
}

void ResultSteps::computedWith(Control& input, const std::string& value) {
    // Lists and options are handled under their key, like any notice.
    Control& control = keyOf(input);
    if (const auto list = columnLists_.find(&control); list != columnLists_.end()) {
        list->second.cells->computedWith(value);
    } else {
        computedWith_[&control] = value;
        lastSeen_[&control] = value;
    }
    // The results its file kept were emptied by this change, whether or not they show.
    const bool wasAssumed = assumeComputed_;
    // Forces changedReaching to mark each reached step as emptied by an input even if it was not
    // shown; the previous flag is restored so nested calls keep theirs.
    assumeComputed_ = true;
    changedSince(control);
    assumeComputed_ = wasAssumed;
}

void ResultSteps::closed() {
    open_ = false;
}

// Returns step and every later step that rests on a returned step. For example, with 4 steps and
// no restsOn, dependents(1) is {1,2,3}; if step 3 rests on {0}, it is {1,2}.
std::vector<int> ResultSteps::dependents(int step) const {
    std::vector<bool> reached(steps_.size(), false);
    // Out-of-range steps, including negative ones, reach nothing.
    if (step < 0 || step >= static_cast<int>(steps_.size())) {
        return {};
    }
    reached[static_cast<std::size_t>(step)] = true;
    for (std::size_t k = static_cast<std::size_t>(step) + 1; k < steps_.size(); ++k) {
        // Without restsOn, a step rests on the one before it. Earlier steps are final before k is
        // reached, so one forward pass is enough.
        const std::vector<int> on = steps_[k].restsOn.value_or(std::vector<int>{static_cast<int>(k) - 1});
        for (int earlier : on) {
            // Indices that are negative or not earlier than k are skipped.
            if (earlier >= 0 && static_cast<std::size_t>(earlier) < k &&
                reached[static_cast<std::size_t>(earlier)]) {
                reached[k] = true;
            }
        }
    }
    std::vector<int> steps;
    for (std::size_t k = 0; k < reached.size(); ++k) {
        if (reached[k]) {
            steps.push_back(static_cast<int>(k));
        }
    }
    return steps;
}

std::vector<int> ResultSteps::reachOf(Control& control) {
    // The reach_ callback wins when it returns a vector; nullopt falls back to feeds_.
    if (reach_) {
        if (std::optional<std::vector<int>> steps = reach_(control)) {
            return *steps;
        }
    }
    const auto fed = feeds_.find(&control);
    // An input that was never fed is taken to reach step 0 and everything after it.
    return dependents(fed == feeds_.end() ? 0 : fed->second);
}

void ResultSteps::emptySteps(const std::vector<int>& steps) {
    // Raised while results are cleared, so noticed ignores the writes and they are not taken for
    // input changes.
    ++quiet_;
    for (int k : steps) {
        if (k < 0 || k >= static_cast<int>(steps_.size())) {
            continue;
        }
        Step& step = steps_[static_cast<std::size_t>(k)];
        for (Control* result : step.results) {
            if (auto* box = dynamic_cast<TextBox*>(result)) {
                // Each result kind is cleared in its own way; other kinds are left as they are.
                box->set("");
            } else if (auto* combo = dynamic_cast<ComboBox*>(result)) {
                combo->setText("");
            } else if (auto* label = dynamic_cast<Label*>(result)) {
                label->setCaption("");
                label->setToolTipText("");
            } else if (auto* list = dynamic_cast<ListView*>(result)) {
                list->ListItems.Clear();
            }
        }
        if (step.empty) {
            // The step's own empty callback runs after its results are cleared.
            step.empty();
        }
        states_[static_cast<std::size_t>(k)] = State::Empty;
        // Stamps the emptying with the current count; a later write moves writes_ past it.
        emptiedAt_[static_cast<std::size_t>(k)] = writes_;
    }
    --quiet_;
}

void ResultSteps::Notice(Control& control) {
    if (control.widget() == nullptr) {
        return;
    }
    // The owning record and followers are found through the control's top-level window.
    const auto at = registry().find(control.widget()->window());
    if (at == registry().end()) {
        return;
    }
    // Copies: a window told may open or close another.
    const QWidget* window = at->first;
    ResultSteps* own = at->second.own;
    // The followers are copied because a call below may change this entry or erase it.
    const std::vector<ResultSteps*> followers = at->second.followers;
    if (own != nullptr) {
        own->noticed(control);
    }
    for (ResultSteps* steps : followers) {
        if (alive().count(steps) == 0) {
            continue;
        }
        // A follower that has since moved to another form, or whose form was destroyed, is
        // skipped.
        if (steps->followed_ != nullptr && steps->followed_->window() == window) {
            steps->followedChange();
        }
    }
}

void ResultSteps::follow(Form& other, std::function<void()> changed) {
    followed_ = &other;
    followedChanged_ = std::move(changed);
    Told& told = toldOf(other.window());
    // A record is listed once per followed window, however often follow is called.
    if (std::find(told.followers.begin(), told.followers.end(), this) == told.followers.end()) {
        told.followers.push_back(this);
    }
    // Clears followed_ only if it still points at the destroyed form.
    QObject::connect(other.window(), &QObject::destroyed, lifetime_.get(), [this, form = &other] {
        if (followed_ == form) {
            followed_ = nullptr;
        }
    });
}

void ResultSteps::followedChange() {
    // The figure is skipped while one is already scheduled, while this record is writing, or when
    // there is nothing to recompute.
    if (followScheduled_ || quiet_ > 0 || (!followedChanged_ && figures_.empty())) {
        return;
    }
    followScheduled_ = true;
    // Many boxes change at one action (a page computing): the figure is computed once, after them.
    QTimer::singleShot(0, form_.window(), [this] {
        followScheduled_ = false;
        if (followedChanged_) {
            // The callback's own writes count as this record's writes, not as input.
            const Quiet running(*this);
            followedChanged_();
        }
        compareFigures();
    });
}

void ResultSteps::followFigures(int step, std::function<std::any()> now,
                                std::function<std::string(const std::any&, const std::any&)> changes) {
    // Connected once, with the first figure; every later figure shares it.
    if (figures_.empty()) {
        // Leaving a window always moves the focus to another, once what it publishes is published.
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, lifetime_.get(),
                         [this] { QTimer::singleShot(0, lifetime_.get(), [this] { compareFigures(); }); });
    }
    // was stays empty until compute succeeds for its step.
    figures_.push_back({step, std::move(now), std::move(changes), {}});
}

void ResultSteps::compareFigures() {
    bool said = false;
    for (Figures& f : figures_) {
        const bool shown = computed(f.step);
        // A figure is skipped until its step was computed, and while its step is neither shown nor
        // emptied by a figure.
        if (!f.was.has_value() || !(shown || f.emptied)) {
            continue;
        }
        const std::any now = f.now();
        if (!now.has_value()) {
            continue;
        }
        // Once emptied, the figures are named as they differ now from those the step was computed with: a
        // figure put back is named no more.
        std::string hint = f.changes(f.was, now);
        // A shown step acts on any difference; an emptied one only when the sentence differs from
        // the one said, so a figure put back replaces the sentence with "".
        if (shown ? hint.empty() : hint == f.said) {
            continue;
        }
        if (shown) {
            f.emptied = true;
            emptySteps(dependents(f.step));
        }
        f.said = std::move(hint);
        said = true;
    }
    if (said) {
        showHint();
    }
}

void ResultSteps::noticed(Control& changed) {
    if (!open_) {
        // Writes while the window is closed still advance the count, so stamps go stale.
        ++writes_;
    }
    // While this record writes (quiet_ > 0), changes are its own and are not recorded.
    if (!open_ || quiet_ > 0) {
        return;
    }
    changedSince(changed);
}

void ResultSteps::changedSince(Control& changed) {
    if (isResult(&changed)) {
        // A result changing is a write, not an input change.
        ++writes_;
        return;
    }
    Control& control = keyOf(changed);
    // What no step reads may still be what a step keeps, or be written with it.
    if (ignored_.count(&control) != 0) {
        ++writes_;
        return;
    }
    // A list that no step reads is treated as a write as well.
    if (dynamic_cast<ListView*>(&control) != nullptr && feeds_.count(&control) == 0) {
        ++writes_;
        return;
    }
    // A spin box shows its value in its buddy, which is the input named.
    if (auto* spin = dynamic_cast<UpDown*>(&control); spin != nullptr && spin->Buddy() != nullptr) {
        // The buddy box reports the value as its own change, so the spin box itself is skipped.
        return;
    }
    if (dynamic_cast<Label*>(&control) != nullptr || dynamic_cast<CommandButton*>(&control) != nullptr) {
        return;
    }
    if (watchedSet_.count(&control) == 0) {
        // Forces watch() before the next snapshot.
        rewatch_ = true; // a control made since the window opened
    }
    if (const auto list = columnLists_.find(&control); list != columnLists_.end()) {
        columnsChanged(control, list->second);
        return;
    }
    recordChange(control, ValueOf(control), reachOf(control));
}

void ResultSteps::recordChange(Control& control, std::string now, const std::vector<int>& reach) {
    // Nothing happens when the value is the same as last seen, including numerically equal texts.
    if (const auto seen = lastSeen_.find(&control); seen != lastSeen_.end() && sameValue(seen->second, now)) {
        return;
    }
    lastSeen_[&control] = std::move(now);
    changedReaching(control, reach);
}

void ResultSteps::changedReaching(Control& control, const std::vector<int>& reach) {
    std::vector<int> emptied;
    for (int k : reach) {
        if (k < 0 || k >= static_cast<int>(states_.size())) {
            continue;
        }
        const auto step = static_cast<std::size_t>(k);
        // assumeComputed_ marks a step emptied by this input even if it was already empty.
        if (assumeComputed_ || states_[step] == State::Computed) {
            emptiedByInput_[step] = true;
        }
        // Each cell of a row added is a change: a step emptied by the first stays empty by the others.
        if (states_[step] != State::Empty || emptiedAt_[step] != writes_) {
            emptied.push_back(k);
        }
    }
    emptySteps(emptied);
    // Each control is listed once, in the order it first changed.
    if (std::find(changed_.begin(), changed_.end(), &control) == changed_.end()) {
        changed_.push_back(&control);
    }
    showHint();
}

void ResultSteps::showHint() {
    // Every input that differs from what emptied results were computed with is named, whether or not a
    // result it reaches was still shown when it changed.
    std::string changes;
    for (Control* control : changed_) {
        if (const auto list = columnLists_.find(control); list != columnLists_.end()) {
            const std::string change = columnChanges(list->second);
            changes += (changes.empty() || change.empty() ? "" : "，") + change;
            continue;
        }
        const auto was = computedWith_.find(control);
        const std::string before = was == computedWith_.end() ? std::string() : was->second;
        const std::string after = ValueOf(*control);
        // Inputs back at the value computed with, or reaching no step an input emptied, are not
        // named.
        if (sameValue(before, after) || !reachesEmptied(*control)) {
            continue;
        }
        const std::string name = nameOf(*control);
        std::string change;
        if (dynamic_cast<ListView*>(control) != nullptr) {
            change = listChange(name, before, after);
        } else {
            AddChange(change, name, OrBlank(before), OrBlank(after));
        }
        changes += (changes.empty() || change.empty() ? "" : "，") + change;
    }
    // True when any step was emptied by an input since the last snapshot.
    const bool emptiedByChange =
        std::find(emptiedByInput_.begin(), emptiedByInput_.end(), true) != emptiedByInput_.end();
    // Sentences from emptiedElsewhere and emptied figures come first, then input changes.
    std::string sentence = elsewhere_;
    bool figuresEmptied = false;
    for (const Figures& f : figures_) {
        if (f.emptied) {
            figuresEmptied = true;
            sentence += (sentence.empty() || f.said.empty() ? "" : " ") + f.said;
        }
    }
    if (!changes.empty()) {
        // The closing sentence is appended once, after all named changes.
        sentence += (sentence.empty() ? "" : " ") + changes + "，" + kEmptied;
    } else if (emptiedByChange || (figuresEmptied && sentence.empty())) {
        // Every change typed back: the results stay emptied, and the line says so.
        sentence += (sentence.empty() ? "" : " ") + std::string(kEmptied);
    }
    if (hint_ == nullptr) {
        // With no hint line, the sentence is kept only for the next call.
        shown_ = sentence;
        return;
    }
    std::string caption = hint_->Caption();
    if (!shown_.empty()) {
        // Removes the last occurrence of what this record wrote before, so text that others put on
        // the line stays.
        if (const std::size_t at = caption.rfind(shown_); at != std::string::npos) {
            caption.erase(at, shown_.size());
            while (!caption.empty() && caption.back() == ' ') {
                caption.pop_back();
            }
        }
    }
    if (!sentence.empty()) {
        caption += (caption.empty() ? "" : " ") + sentence;
    }
    shown_ = sentence;
    // columnsChanged compares the line against this to know whether it still shows the record's
    // text.
    hintShown_ = caption;
    // Written only when the text differs, to avoid a needless update.
    if (caption != hint_->Caption()) {
        hint_->setCaption(caption);
        hint_->setToolTipText(caption);
    }
}

bool ResultSteps::reachesEmptied(Control& control) {
    if (columnLists_.count(&control) != 0) {
        // Lists are judged cell by cell in columnChanges, so they always pass here.
        return true; // each cell is judged by its own column
    }
    const std::vector<int> reach = reachOf(control);
    for (int k : reach) {
        if (k >= 0 && k < static_cast<int>(emptiedByInput_.size()) &&
            emptiedByInput_[static_cast<std::size_t>(k)]) {
            return true;
        }
    }
    return false;
}

// Returns the first step listing the result, or -1 when none does.
int ResultSteps::stepOf(const Control& result) const {
    for (std::size_t k = 0; k < steps_.size(); ++k) {
        if (std::find(steps_[k].results.begin(), steps_[k].results.end(), &result) !=
            steps_[k].results.end()) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

std::optional<std::string> ResultSteps::shownResult(const Control& result) const {
    const int k = stepOf(result);
    // A result of a step that is not Computed reads as nothing; a control owned by no step is
    // still read.
    if (k >= 0 && states_[static_cast<std::size_t>(k)] != State::Computed) {
        return std::nullopt;
    }
    // Read as the report reads any box: an input left empty is marked as a calculation's read marks it.
    if (const auto* box = dynamic_cast<const TextBox*>(&result)) {
        return box->Text();
    }
    if (const auto* box = dynamic_cast<const ComboBox*>(&result)) {
        return box->Text();
    }
    return ValueOf(const_cast<Control&>(result));
}

void ResultSteps::Read(const Control& box, const std::string& text, const std::string& pressed) {
    // Only blank reads count, and only when reporting is on, nothing is printing and the box has a
    // widget.
    if (!sayEmptiedReads_ || printing_ > 0 || box.widget() == nullptr ||
        text.find_first_not_of(" \t") != std::string::npos) {
        return;
    }
    ResultSteps* steps = Of(box.widget()->window());
    if (steps == nullptr || !steps->open_) {
        return;
    }
    const int k = steps->stepOf(box);
    // A step reading what it writes itself is no reader of an emptied figure.
    // A later step reading a figure its earlier step left blank computes with nothing as well.
    const bool blankOfComputed =
        k >= 0 && steps->running_ > k && steps->states_[static_cast<std::size_t>(k)] == State::Computed;
    // Skips controls that are not results, reads by the step that writes the box, non-blank
    // computed results, and boxes already reported.
    if (k < 0 || k == steps->running_ ||
        (steps->states_[static_cast<std::size_t>(k)] == State::Computed && !blankOfComputed) ||
        steps->saidRead_[&box]) {
        return;
    }
    // Reported once per box; compute clears the flag when the box's step succeeds again.
    steps->saidRead_[&box] = true;
    scripted::fault("\"" + pressed + "\" of \"" + steps->form_.Caption() + "\" read the " +
                    (blankOfComputed ? "blank" : "emptied") + " result " +
                    steps->nameOf(const_cast<Control&>(box)) + " of the step " +
                    steps->steps_[static_cast<std::size_t>(k)].name + " as a figure");
}

std::optional<std::string> ResultSteps::refusal(int step) const {
    // Step 0 and out-of-range steps are never refused.
    if (step <= 0 || step >= static_cast<int>(steps_.size())) {
        return std::nullopt;
    }
    const std::vector<int> on =
        steps_[static_cast<std::size_t>(step)].restsOn.value_or(std::vector<int>{step - 1});
    for (int earlier : on) {
        if (earlier < 0 || earlier >= step) {
            continue;
        }
        const auto k = static_cast<std::size_t>(earlier);
        // A refused earlier step repeats its own message when one was kept.
        if (states_[k] == State::Refused && !refusals_[k].empty()) {
            return refusals_[k];
        }
        if (states_[k] != State::Computed) {
            // Otherwise a sentence naming the first earlier step that is not computed.
            return "请先进行" + steps_[k].name + "！";
        }
    }
    return std::nullopt;
}

ResultSteps::State ResultSteps::state(int step) const {
    // Out-of-range steps read as Empty.
    return step >= 0 && step < static_cast<int>(states_.size()) ? states_[static_cast<std::size_t>(step)]
                                                                : State::Empty;
}

bool ResultSteps::run(int step, const std::string& title, const std::function<bool()>& calculate) {
    if (const std::optional<std::string> why = refusal(step)) {
        // Refusing empties this step and its dependents, so no stale results stay shown.
        emptySteps(dependents(step));
        MsgBox(*why, vbExclamation, title);
        return false;
    }
    return compute(step, calculate);
}

bool ResultSteps::compute(int step, const std::function<bool()>& calculate) {
    const unsigned long long shownBefore = MessagesShown();
    // running_ and quiet_ are saved and restored so nested computes unwind properly.
    ++quiet_;
    const int running = running_;
    running_ = step;
    bool ok = false;
    // The count advances before and after calculate, so stamps made during it differ from those
    // made after.
    ++writes_;
    try {
        ok = calculate();
    } catch (...) {
        // On an exception the same state is restored and the dependents emptied before it is
        // rethrown.
        running_ = running;
        --quiet_;
        ++writes_;
        emptySteps(dependents(step));
        throw;
    }
    running_ = running;
    --quiet_;
    ++writes_;
    // A step outside the table only runs calculate; no state changes.
    if (step < 0 || step >= static_cast<int>(steps_.size())) {
        return ok;
    }
    const auto k = static_cast<std::size_t>(step);
    if (!ok) {
        emptySteps(dependents(step));
        states_[k] = State::Refused;
        // Keeps the last message only if calculate showed one; otherwise the refusal falls back to
        // naming the step.
        refusals_[k] = MessagesShown() != shownBefore ? LastMessage() : std::string();
        return false;
    }
    states_[k] = State::Computed;
    refusals_[k].clear();
    for (Figures& f : figures_) {
        if (f.step == step) {
            // Records each figure's baseline, so compareFigures measures later changes from this
            // computation.
            f.was = f.now();
            f.emptied = false;
            f.said.clear();
        }
    }
    // The results shown now rest on the inputs as they stand.
    changed_.clear();
    elsewhere_.clear();
    for (const Control* result : steps_[k].results) {
        saidRead_.erase(result);
    }
    if (batch_ > 0) {
        // Inside a batch, the snapshot waits for batchEnded, so many steps computed together
        // snapshot once.
        snapshotDue_ = true;
        return true;
    }
    snapshot();
    showHint();
    return true;
}

void ResultSteps::batchEnded() {
    // Must pair with a batch_ increment; the snapshot runs only when the last batch ends and a
    // compute left one due.
    if (--batch_ == 0 && snapshotDue_) {
        snapshotDue_ = false;
        snapshot();
        showHint();
    }
}

void ResultSteps::emptiedElsewhere(int step, const std::string& sentence) {
    // An empty sentence neither empties steps nor changes the hint.
    if (sentence.empty()) {
        return;
    }
    emptySteps(dependents(step));
    elsewhere_ += (elsewhere_.empty() ? "" : " ") + sentence;
    showHint();
}

void ResultSteps::empty(int step) {
    // Empties step and every step resting on it, with no hint change.
    emptySteps(dependents(step));
}

} // namespace platform
