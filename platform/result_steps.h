// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Form.h"
#include "platform/controls.h"

#include <QObject>

#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

/// What a window's results rest on. A window says once what its steps are (the results each writes, the
/// earlier steps it rests on) and which step each of its inputs feeds; the controls tell this object of
/// every change of their value, so that after a calculation any change of an input empties the results of
/// the step it feeds and of every step resting on that one, and the window's hint line names the change
/// ("<名称>已由<旧>变为<新>，原计算结果已清空，请重新计算。"). A result the input does not reach stays.
///
/// Every control of the window that the engineer can change is an input of the first step unless the
/// window says otherwise (`feeds`, `ignore`): an input added later is watched without a word written for
/// it. List views are inputs only where the window names them, as their rows are as often results.
///
/// Nothing is noticed until the window says it has opened (`opened`), nor while a step runs (`run`): the
/// file filling the boxes and a calculation writing its own results empty nothing.
class ResultSteps {
public:
    struct Step {
        /// The step as the engineer asks for it ("需风量计算"): a later step refused because this one has
        /// no results says "请先进行<name>！".
        std::string name;
        /// What the step writes: text boxes and combo boxes are emptied, labels lose their caption, list
        /// views their rows.
        std::vector<Control*> results;
        /// What else the step keeps (figures in members, computed columns of a list), emptied with it.
        std::function<void()> empty = {};
        /// The earlier steps whose results this one reads; nullopt: the step just before it (none for
        /// the first).
        std::optional<std::vector<int>> restsOn = std::nullopt;
    };

    enum class State { Empty, Computed, Refused };

    explicit ResultSteps(Form& form);
    ~ResultSteps();
    ResultSteps(const ResultSteps&) = delete;
    ResultSteps& operator=(const ResultSteps&) = delete;

    /// The window's steps, in order.
    void setSteps(std::vector<Step> steps);
    /// The line that names what changed (the window's red hint label); the other notes it holds stay.
    void setHint(Label& line);
    /// `inputs` feed step `step` (and so every step resting on it), not the first.
    void feeds(int step, std::initializer_list<Control*> inputs);
    void feeds(int step, const std::vector<Control*>& inputs);
    /// A column of a list whose columns feed different steps: the step a change of its cells empties
    /// (with those resting on it), -1 for a column a step writes; the name a change of a cell is given.
    struct Column {
        int step;
        std::string name;
    };
    /// `list`'s rows are inputs by column: a changed cell empties its column's step, a row added or
    /// removed the earliest; a change is named "<row><i><name>已由…变为…", a count
    /// "<row>已由n<unit>变为m<unit>".
    void feedsColumns(ListView& list, std::string row, std::string unit, std::vector<Column> columns);
    /// Controls no calculation reads (a name, a choice of what to show): a change of them empties nothing.
    void ignore(std::initializer_list<Control*> controls);
    void ignore(const std::vector<Control*>& controls);
    /// The name a change of `input` is given; by default the caption of its row (see Control::RowCaption),
    /// the caption of its frame for option buttons, its own caption for a check box.
    void name(Control& input, std::string name);
    /// Where a window's results depend on its inputs more finely than by steps: the steps a change of
    /// `input` empties, as the window stands; nullopt lets the steps' order decide.
    void setReach(std::function<std::optional<std::vector<int>>(Control& input)> reach);

    /// A figure of this window is computed from `other`'s controls: every change of one of them (not
    /// while `changed` itself runs) calls `changed`, once the event loop has run, however many changed.
    void follow(Form& other, std::function<void()> changed);

    /// The window has filled its controls (from its file, or its template): the inputs as they stand are
    /// those of the results shown, and a step whose result controls show something counts as computed.
    /// From now on every change is noticed.
    void opened();
    /// Figures of other windows step `step` rests on that no control open beside it holds as the step read
    /// them (what a window published as it was left): `now` gives them as they stand (empty when they cannot
    /// be had), `changes(was, now)` the whole hint naming those that differ ("" for none). Taken when the
    /// step is computed; compared whenever a control of the window followed (`follow`) changes or another
    /// window takes the focus, as a window publishes what it holds when it is left. A difference empties the
    /// step and is named; until the step is computed again, the line names what differs then from what it was
    /// computed with, and only that it was emptied once nothing does (as an input typed back).
    void followFigures(int step, std::function<std::any()> now,
                       std::function<std::string(const std::any& was, const std::any& now)> changes);
    /// After `opened`: the results shown were computed with `input` at `value` (kept in the window's file
    /// beside them). A value that differs now empties what the change reaches and is named, as a change made
    /// since would be.
    void computedWith(Control& input, const std::string& value);
    /// The window closes: nothing is noticed until it opens again.
    void closed();

    /// Runs step `step`'s calculation when every step it rests on has results; otherwise says why (the
    /// earlier step's own refusal, or "请先进行<name>！") in a message box titled `title`, leaves the step's
    /// results empty and returns false. `calculate` returns false when it refused its inputs: the step's
    /// results and those resting on it are emptied, and the last message it showed becomes the reason a
    /// later step gives. Nothing `calculate` changes is noticed as a change of an input.
    bool run(int step, const std::string& title, const std::function<bool()>& calculate);
    /// As run, without the check of earlier steps (a step the window runs by itself, as it opens).
    bool compute(int step, const std::function<bool()>& calculate);
    /// The name of the first number box the engineer types into, not greyed out, that is blank where a
    /// calculation takes a blank as 0 and feeds step `step` (or a step it rests on); "" for none. Results a
    /// file kept beside such a blank were not computed with a value the file holds.
    std::string blankInputOf(int step);
    /// Why step `step` cannot run now (an earlier step refused or emptied), nullopt when it can.
    std::optional<std::string> refusal(int step) const;
    State state(int step) const;
    /// True when step `step` shows results of the inputs as they stand.
    bool computed(int step) const { return state(step) == State::Computed; }

    /// Results emptied because of something outside the window's own controls (the tunnel, step 2, what
    /// another window computed): empties step `step` and those resting on it, and adds `sentence` (a whole
    /// hint, "…，原计算结果已清空，请重新计算。") to the hint line. "" empties nothing.
    void emptiedElsewhere(int step, const std::string& sentence);
    /// Empties step `step` and those resting on it, naming nothing (a window's own reset).
    void empty(int step);

    /// The sentence naming the window's own changed inputs as it stands on the hint line, "" for none.
    const std::string& changes() const { return shown_; }
    /// The value of a control as a change names it (the text of a box, the option chosen, …).
    static std::string ValueOf(Control& control);

    /// The text of a box as a report prints it: nullopt for a result of a step not computed (an emptied
    /// figure, printed as 未计算), the box's text otherwise, a box no step writes included. Reading it so
    /// is no reading of an emptied result.
    std::optional<std::string> shownResult(const Control& result) const;
    /// The record of the window `window` is the top-level widget of, nullptr for none.
    static ResultSteps* Of(const QWidget* window);
    /// The cells of lists declared by columns read or compared so far, by every window: what a change of a
    /// list costs, counted rather than timed.
    static std::uint64_t CellsCompared();
    /// Steps of the window, as declared (for checks that go through every window's results).
    const std::vector<Step>& steps() const { return steps_; }
    /// A calculation the engineer asked for reads `box` (called by the boxes): a result box emptied and
    /// not computed since, or left blank by its step and read by a later step, is a figure that does not
    /// exist, and is said once as a fault.
    static void Read(const Control& box, const std::string& text, const std::string& pressed);
    /// Whether such a read is said (a fault of the scripted side, a warning on the desktop).
    static void SayEmptiedReads(bool say) { sayEmptiedReads_ = say; }
    static bool SaysEmptiedReads() { return sayEmptiedReads_; }

    /// While it lives, the window's code changes controls without emptying anything (a list refilled
    /// with what it held, a page shown).
    class Quiet {
    public:
        explicit Quiet(ResultSteps& steps) : steps_(steps) {
            ++steps_.quiet_;
            ++steps_.writes_;
        }
        ~Quiet() {
            --steps_.quiet_;
            ++steps_.writes_;
        }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        ResultSteps& steps_;
    };

    /// While it lives, the steps one press computes one after another take the inputs as they stand once,
    /// when it ends: nothing changes them between the steps.
    class Batch {
    public:
        explicit Batch(ResultSteps& steps) : steps_(steps) { ++steps_.batch_; }
        ~Batch() { steps_.batchEnded(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ResultSteps& steps_;
    };

    /// While it lives, the program prints what the boxes show (a report, a table of the inputs): an emptied
    /// result read then is printed as such ("未计算"), not computed with.
    class Printing {
    public:
        Printing() { ++printing_; }
        ~Printing() { --printing_; }
        Printing(const Printing&) = delete;
        Printing& operator=(const Printing&) = delete;
    };

    /// The control changed its value (called by the controls).
    static void Notice(Control& control);

private:
    void noticed(Control& control);
    void changedSince(Control& control);
    void followedChange();
    void recordChange(Control& control, std::string now, const std::vector<int>& reach);
    /// `control` changed in a way that reaches `reach`: empties those steps and names it.
    void changedReaching(Control& control, const std::vector<int>& reach);
    std::vector<int> reachOf(Control& control);
    /// Step `step` and every step resting on it, in order.
    std::vector<int> dependents(int step) const;
    void emptySteps(const std::vector<int>& steps);
    /// Counts what may have written a step's results, or what else it keeps, since a step was emptied: the
    /// window's code changing controls quietly, a calculation, a control changed that is no input. A step
    /// emptied since nothing of it was written stays as it is when a further input changes.
    unsigned long long writes_ = 0;
    std::vector<unsigned long long> emptiedAt_;
    bool isResult(const Control* control) const;
    void snapshot();
    void watch();
    void batchEnded();
    void showHint();
    std::string nameOf(Control& control);
    bool reachesEmptied(Control& control);
    int stepOf(const Control& result) const;

    Form& form_;
    std::unique_ptr<QObject> lifetime_;
    std::vector<Step> steps_;
    std::vector<State> states_;
    std::vector<std::string> refusals_;
    std::map<const Control*, int> feeds_;
    std::map<const Control*, bool> ignored_;
    std::map<const Control*, std::string> names_;
    /// A list's cells as they stand, as last seen and as the results were computed with, each brought up
    /// to date by the rows changed since: a change costs the cells it changed, not the list.
    struct ListCells;
    struct ColumnList {
        std::string row, unit;
        std::vector<Column> columns;
        std::shared_ptr<ListCells> cells;
    };
    std::map<const Control*, ColumnList> columnLists_;
    /// The cells of a list by columns changed: empties the earliest step a changed cell reaches.
    void columnsChanged(Control& control, ColumnList& list);
    /// The sentence naming the list's cells that differ from what the emptied results were computed with.
    std::string columnChanges(ColumnList& list);
    std::function<std::optional<std::vector<int>>(Control&)> reach_;
    /// The values of the controls when the results shown were computed (or the window opened).
    std::map<const Control*, std::string> computedWith_;
    /// The window's inputs (a group of options as one), looked up when the window opens and again once a
    /// control made since is changed.
    std::vector<Control*> watched_;
    std::set<const Control*> watchedSet_;
    bool rewatch_ = true;
    bool assumeComputed_ = false;
    int batch_ = 0;
    bool snapshotDue_ = false;
    std::set<const Control*> resultSet_;
    /// Steps whose shown results a change emptied since they were computed: an input is named while it
    /// differs from what they were computed with and reaches one of them.
    std::vector<bool> emptiedByInput_;
    /// Result boxes read while emptied, said once until their step is computed again.
    std::map<const Control*, bool> saidRead_;
    /// The value each input was last seen with: a change that changes nothing is no change.
    std::map<const Control*, std::string> lastSeen_;
    /// The inputs changed since then whose change emptied shown results, in the order first changed.
    std::vector<Control*> changed_;
    struct Figures {
        int step;
        std::function<std::any()> now;
        std::function<std::string(const std::any&, const std::any&)> changes;
        std::any was;
        /// The figure was emptied because the figures differed from `was`: what `changes` says of them as
        /// they stand now ("" once none differs), until the step is computed again.
        bool emptied = false;
        std::string said;
    };
    std::vector<Figures> figures_;
    void compareFigures();
    Form* followed_ = nullptr;
    std::function<void()> followedChanged_;
    bool followScheduled_ = false;
    Label* hint_ = nullptr;
    std::string shown_;
    /// The hint line's caption as the record last left it.
    std::string hintShown_;
    std::string elsewhere_;
    bool open_ = false;
    int quiet_ = 0;
    static inline int printing_ = 0;
    static inline bool sayEmptiedReads_ = true;
    /// The step whose calculation runs now, -1 for none.
    int running_ = -1;
};

} // namespace platform
