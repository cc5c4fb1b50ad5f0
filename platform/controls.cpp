// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls.h"

#include "platform/FormWindow.h"
#include "platform/scripted.h"
#include "platform/paths.h"
#include "platform/result_steps.h"
#include "platform/text_file.h"
#include "platform/vb.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPainter>
#include <QPen>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <qdrawutil.h>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <cmath>
#include <utility>

namespace platform {
namespace {

// Every twips-to-pixels conversion in this file uses this fixed ratio, whatever the screen's
// actual density; a twip is 1/1440 inch, so 1440 twips come out as 96 pixels.
constexpr int kTwipsPerPixel = 15;
// Rounds to the nearest pixel instead of truncating. For example, 1440 twips give 96, 7 twips
// (0.47) give 0 and 8 twips (0.53) give 1. A negative position rounds away from zero at the half,
// so -7.5 would give -8.
int px(int twips) {
    return static_cast<int>(std::lround(twips / double(kTwipsPerPixel)));
}
// Reads the std::string as UTF-8, the encoding every text in this file is kept in; fromDisplay and
// the other toStdString calls convert back the same way.
QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// A colour with the top bit set names a system colour by its low byte. Only three indices are
// mapped here: 0x0F to the palette's Button, 0x05 to Base and 0x08 to Text. Any other index falls
// back to `systemRole`, the role the caller would use for that slot. A colour without the top bit
// is a packed RGB value.
QColor toQColor(Color c, QPalette::ColorRole systemRole) {
    if ((c & 0x80000000u) != 0) {
        QPalette pal = QApplication::palette();
        switch (c & 0xFF) {
        case 0x0F:
            return pal.color(QPalette::Button);
        case 0x05:
            return pal.color(QPalette::Base);
        case 0x08:
            return pal.color(QPalette::Text);
        default:
            return pal.color(systemRole);
        }
    }
    // The low byte is red, the next byte green and the third blue. For example, 0x00FF8000 gives
    // red 0x00, green 0x80 and blue 0xFF.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// A check box as the classic one cycles under the mouse: grayed or unchecked becomes checked.
class VbCheckBox : public QCheckBox {
protected:
    // The next state depends only on whether the box is now checked. A grayed (partially checked)
    // box therefore becomes checked under the mouse, the same as an unchecked one, and it never
    // passes through the grayed state.
    void nextCheckState() override {
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

// An option button stays selected when clicked again; the exclusion is kept by OptionButton.
class VbRadioButton : public QRadioButton {
public:
    // Qt's own exclusion would uncheck every radio button in the parent. OptionButton::apply does
    // the exclusion instead, and it touches only the siblings that carry kOptionProperty.
    VbRadioButton() { setAutoExclusive(false); }
    // The checked state just before the latest click. OptionButton's clicked handler reads it so
    // that clicking an option that is already chosen fires neither valueChanged nor Click.
    bool wasChecked = false;

protected:
    // Always ends checked, so a second click never unchecks the option. The previous state is kept
    // in wasChecked for the clicked handler, which runs after this.
    void nextCheckState() override {
        wasChecked = isChecked();
        setChecked(true);
    }
};

// A frame without a border draws nothing of its own. Not a style sheet: that would take over the
// colours of every control inside it. A captioned frame runs its top line through the middle of its
// caption, as the windows' positions expect: a style that draws the caption above the line puts the
// line a whole text line down, across the first row of the controls placed inside.
class VbFrame : public QGroupBox {
public:
    // Set by Frame::setBorderStyle(0). paintEvent then draws nothing, while the child controls
    // still paint themselves.
    bool borderless = false;

    /// How far below the frame's top its top line runs [pixels].
    int topLine() const { return title().isEmpty() ? 0 : fontMetrics().height() / 2; }

protected:
    // Three cases: a borderless frame paints nothing; a frame without a caption is painted by the
    // style as usual; a captioned frame draws an etched rectangle whose top edge runs through the
    // caption's middle, with the caption text drawn over the gap.
    void paintEvent(QPaintEvent* event) override {
        if (borderless) {
            return;
        }
        if (title().isEmpty()) {
            QGroupBox::paintEvent(event);
            return;
        }
        const QFontMetrics metrics = fontMetrics();
        // The caption box starts kCaptionLeft pixels from the left and is as wide as the text plus
        // kCaptionPad on each side. For example, a caption 40 px wide gives a box from x=6 to x=50
        // (width 44), one text line high.
        const QRect caption(kCaptionLeft, 0, metrics.horizontalAdvance(title()) + 2 * kCaptionPad,
                            metrics.height());
        QPainter painter(this);
        // An etched line (a dark one with a light one inside), broken where the caption stands.
        painter.setClipRegion(QRegion(rect()).subtracted(QRegion(caption)));
        // The rectangle starts at topLine(), half a text line down. With a 16 px font, the line
        // runs at y=8 through a caption box that spans y=0 to y=16. The call draws it sunken, with
        // a line width of 1 and no middle line.
        qDrawShadeRect(&painter, rect().adjusted(0, topLine(), 0, 0), palette(), true, 1, 0);
        painter.setClipping(false);
        // TextShowMnemonic shows an "&" in the title as an underlined access key instead of
        // printing it.
        style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                              isEnabled(), title(), QPalette::WindowText);
    }

private:
    // The caption's left offset and its padding on each side, in pixels.
    static constexpr int kCaptionLeft = 6, kCaptionPad = 2;
};

// The tab strip: its row of tabs over a raised panel, on which the window lays its page frames.
class VbTabStrip : public QWidget {
public:
    // The panel is lowered beneath the tab bar, so the selected tab draws over the panel's top
    // edge.
    VbTabStrip() : bar(new QTabBar(this)), panel(new QFrame(this)) {
        panel->setFrameShape(QFrame::StyledPanel);
        panel->lower();
    }
    QTabBar* bar;
    QFrame* panel;

protected:
    // The bar takes the full width at its hinted height. The panel starts one pixel above the
    // bar's bottom, so the tabs overlap its top edge. For example, with a height of 200 and h=24,
    // the panel runs from y=23 with height 177. std::max(0, ...) keeps a strip shorter than its
    // tab row from getting a negative height.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const int h = bar->sizeHint().height();
        bar->setGeometry(0, 0, width(), h);
        panel->setGeometry(0, h - 1, width(), std::max(0, height() - h + 1));
    }
};

// Runs an event's handler, if one is connected, with `args`; a handler that throws is a fault.
template <class... Params, class... Args>
void fireEvent(const std::function<void(Params...)>& event, Args&&... args) {
    // An event nobody has connected is simply skipped.
    if (!event) {
        return;
    }
    // A copy: the handler may replace the control's handler while it runs.
    auto handler = event;
    // Any exception from the handler becomes a scripted::fault here. It never unwinds into the Qt
    // signal or the caller that fired the event.
    try {
        handler(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        scripted::fault(std::string("an event handler failed: ") + e.what());
    } catch (...) {
        scripted::fault("an event handler failed");
    }
}

// kOptionProperty marks the radio buttons owned by an OptionButton, so apply() unchecks only
// those. kControlProperty holds the owning Control as a void* so that Control::of can find it from
// a bare widget.
const char* const kOptionProperty = "platformOption";
const char* const kControlProperty = "platformControl";

// Tells the results resting on a list's rows once the rows have changed.
struct NoticeOnExit {
    Control& control;
    ~NoticeOnExit() { ResultSteps::Notice(control); }
};
// Holds the edge a docked bar belongs to. The bars here set it to "top" or "bottom".
const char* const kDockProperty = "platformDock";

} // namespace

// Mouse watch of a control: the status-bar help and the clicks of controls without a click signal.
class MouseWatch : public QObject {
public:
    // Parented to the watched widget, so the filter is deleted together with it.
    MouseWatch(Control* control, QObject* parent) : QObject(parent), control_(control) {}

protected:
    // Entering the widget fires MouseMove once per entry, not once per motion. A button release
    // calls mouseReleased, which a Label turns into Click. The event is never consumed, so the
    // widget still handles it normally.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Enter) {
            Control::fire(control_->MouseMove);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            control_->mouseReleased();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Control* control_;
};

// ---- Control ----------------------------------------------------------------------------------------

Control::Control(QWidget* widget, Color backColor) : widget_(widget), backColor_(backColor) {
    // Ties the widget back to this Control so that Control::of can find it. The widget was created
    // by the subclass's base initializer, and this Control deletes it in its destructor.
    widget_->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
    watchMouse();
}

// Returns nullptr for a null widget or for one that no Control owns.
Control* Control::of(const QWidget* widget) {
    const QVariant control = widget != nullptr ? widget->property(kControlProperty) : QVariant();
    return control.isValid() ? static_cast<Control*>(control.value<void*>()) : nullptr;
}

// Every change of a control's value goes through here so that ResultSteps can react. The
// subclasses call it only when the value really differs.
void Control::valueChanged() {
    ResultSteps::Notice(*this);
}

// The widget is deleted only while widget_ still refers to one. The test means a control whose
// widget is already gone deletes nothing.
Control::~Control() {
    if (widget_) {
        delete widget_.data();
    }
}

// Called again for each replacement widget, because the MouseWatch is a child of the old widget
// and dies with it.
void Control::watchMouse() {
    widget_->installEventFilter(new MouseWatch(this, widget_));
}

// Positions are kept in twips and converted in applyGeometry. The enabled and visible states
// recorded before placement are applied only now, because setVisible does not show a widget that
// has no parent yet. placed() is a hook for subclasses, called last.
void Control::place(Container& parent, int left, int top, int width, int height) {
    widget_->setParent(parent.containerWidget());
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    applyGeometry();
    widget_->setEnabled(enabled_);
    widget_->setVisible(visible_);
    placed();
}

// Swaps the Qt widget while keeping everything the Control records: the tip, the mouse watch, the
// enabled state and the colours. Geometry and visibility are reapplied only when the old widget
// had a parent. Deleting the old widget also deletes its child watchers (MouseWatch, ReachWatch,
// the mark frame's widget).
void Control::replaceWidget(QWidget* widget) {
    QWidget* parent = widget_ ? widget_->parentWidget() : nullptr;
    delete widget_.data();
    widget_ = widget;
    widget_->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(this)));
    applyTip();
    watchMouse();
    if (parent != nullptr) {
        widget_->setParent(parent);
        applyGeometry();
        widget_->setVisible(visible_);
    }
    widget_->setEnabled(enabled_);
    applyColors();
}

// Converts the stored twips to pixels and clamps negative sizes to 0. Positions are not clamped,
// so a control may sit partly outside its container.
void Control::applyGeometry() {
    widget_->setGeometry(px(left_), px(top_), std::max(0, px(width_)), std::max(0, px(height_)));
}

void Control::setLeft(int twips) {
    left_ = twips;
    applyGeometry();
}
void Control::setTop(int twips) {
    top_ = twips;
    applyGeometry();
}
void Control::setWidth(int twips) {
    width_ = twips;
    applyGeometry();
}
void Control::setHeight(int twips) {
    height_ = twips;
    applyGeometry();
}

// A negative width or height keeps the current one, while the position is always set. For example,
// Move(120, 240, -1, -1) places the widget at (8, 16) px with an unchanged size.
void Control::Move(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    if (width >= 0) {
        width_ = width;
    }
    if (height >= 0) {
        height_ = height;
    }
    applyGeometry();
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    widget_->setEnabled(enabled);
}

// Showing a widget that has no parent would make it a top-level window. Until place() gives it
// one, the state is only recorded, and place() applies it.
void Control::setVisible(bool visible) {
    visible_ = visible;
    if (widget_->parentWidget() != nullptr) {
        widget_->setVisible(visible);
    }
}

// backColorChanged is a hook. TextBox and ComboBox re-check their number mark there, because a box
// with the input colour can be read as a number.
void Control::setBackColor(Color color) {
    backColor_ = color;
    applyColors();
    backColorChanged();
}

void Control::setForeColor(Color color) {
    foreColor_ = color;
    applyColors();
}

// Both Base (edit fields and lists) and Window (plain widgets) get the back colour, and both Text
// and WindowText get the fore colour. Each kind of widget then takes the colour from whichever
// role it paints with.
void Control::applyColors() {
    QPalette pal = widget_->palette();
    const QColor back = toQColor(backColor_, QPalette::Window);
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::Window, back);
    const QColor fore = toQColor(foreColor_, QPalette::Text);
    pal.setColor(QPalette::Text, fore);
    pal.setColor(QPalette::WindowText, fore);
    widget_->setPalette(pal);
}

std::string Control::ToolTipText() const {
    return tip_;
}
void Control::setToolTipText(const std::string& text) {
    tip_ = text;
    applyTip();
}

void Control::setPlatformTip(const std::string& tip) {
    if (tip != platformTip_) {
        platformTip_ = tip;
        applyTip();
    }
}

// The number mark's reason (platformTip_) comes first and the script's own tip after it, on a new
// line. For example, a platform tip "not a number" with a tip "m³/s" shows "not a number\nm³/s".
// When either one is empty, the other is shown alone.
void Control::applyTip() {
    const std::string shown = platformTip_.empty() ? tip_
                              : tip_.empty()       ? platformTip_
                                                   : platformTip_ + "\n" + tip_;
    widget_->setToolTip(qs(shown));
}

// An empty family or a size of 0 or less keeps the current one. Bold is always set, so passing
// false also clears an earlier bold.
void Control::setFont(const std::string& family, double points, bool bold) {
    QFont font = widget_->font();
    if (!family.empty()) {
        font.setFamily(qs(family));
    }
    if (points > 0) {
        font.setPointSizeF(points);
    }
    font.setBold(bold);
    widget_->setFont(font);
}

void Control::SetFocus() {
    widget_->setFocus();
}

void Control::userMouseMove() {
    fire(MouseMove);
}

QWidget* Control::widget() const {
    return widget_;
}

// A control is reachable only if it is enabled and visible itself, and every container above it is
// enabled and not hidden. The top-level window only has to be enabled, since it need not be shown.
// An unreachable control raises a fault and returns false, so the user* simulations stop without
// acting.
bool Control::userCanAct(const char* action) const {
    bool reachable = enabled_ && visible_;
    for (QWidget* w = widget_->parentWidget(); reachable && w != nullptr; w = w->parentWidget()) {
        reachable = w->isEnabled() && (w->isWindow() || !w->isHidden());
    }
    if (!reachable) {
        scripted::fault(std::string("a user cannot ") + action + " a disabled or hidden control");
    }
    return reachable;
}

// Gives the subclasses and MouseWatch one entry point into fireEvent, with its copy of the handler
// and its exception handling.
void Control::fire(const std::function<void()>& event) {
    fireEvent(event);
}

// ---- TextBox ----------------------------------------------------------------------------------------

namespace {
// A multi-line box keeps its line breaks as CR LF, as the classic one does.
QString toDisplay(const std::string& text) {
    // The display uses bare LF. For example, "a\r\nb" shows as "a\nb", and fromDisplay turns it
    // back into "a\r\nb". A lone "\n" in the stored text therefore reads back as CR LF.
    QString s = QString::fromStdString(text);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return s;
}
std::string fromDisplay(QString s) {
    s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return s.toStdString();
}

// Both CR and LF end a line, so text that still contains "\r\n" is split into a line, an empty
// line, and the next line.
bool isLineEnd(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

/// `text` with every line longer than kShownLineLength cut there and ended by "…"; nullopt when no line
/// is that long.
std::optional<QString> BoundedLines(const QString& text) {
    // If the whole text is no longer than the limit, no line in it can be, so there is nothing to
    // scan.
    if (text.size() <= kShownLineLength) {
        return std::nullopt;
    }
    QString shown;
    bool cut = false;
    const qsizetype n = text.size();
    // Scans one line at a time. Each line is copied whole, or cut at kShownLineLength with an
    // ellipsis, and the line-end character itself is copied unchanged. For example, with a limit
    // of 5, "abcdefg\nhi" becomes "abcde…\nhi".
    for (qsizetype start = 0;;) {
        qsizetype end = start;
        while (end < n && !isLineEnd(text[end])) {
            ++end;
        }
        if (end - start > kShownLineLength) {
            qsizetype keep = kShownLineLength;
            // Never half a character outside the basic plane.
            if (text[start + keep - 1].isHighSurrogate()) {
                --keep;
            }
            shown += QStringView(text).mid(start, keep);
            // U+2026, the horizontal ellipsis, marks where a line was cut.
            shown += QChar(0x2026);
            cut = true;
        } else {
            shown += QStringView(text).mid(start, end - start);
        }
        // Stops after the last line, which may end at the end of the text without a line break.
        if (end >= n) {
            break;
        }
        shown += text[end];
        start = end + 1;
    }
    // If no line was cut, returning nullopt lets callers show the original text and keep no
    // separate copy.
    if (!cut) {
        return std::nullopt;
    }
    return shown;
}

// The red frame of a box whose text is not a number: drawn over the box's own edge, it leaves the box's
// colours (and any warning colour a window gives its text) as they are, and lets every click through.
class NumberMarkFrame : public QWidget {
public:
    // A child of the box that covers it exactly and is transparent to mouse and focus. Clicks and
    // typing therefore reach the box as if the frame were not there. The frame follows the box's
    // resizes through the event filter.
    explicit NumberMarkFrame(QWidget* box) : QWidget(box) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(box->rect());
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        }
        return QWidget::eventFilter(watched, event);
    }
    // A 2 px red pen centred on a rectangle inset by 1 px keeps the whole stroke inside the
    // widget.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(QColor(255, 0, 0), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

// Empty text, or text of nothing but spaces, tabs, CR and LF, counts as blank. Anything else is
// typed content.
bool isBlankText(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// What the engineer asked a window to compute, for as long as it runs: a button of that window (every
// box counts that the calculation reads), or a box typed into (only that box itself counts: the
// window's other boxes are still to be filled). An empty box is marked once such a calculation has read
// it, not because a window opened with it empty or computed a preview from it.
struct Calculation {
    // The window whose calculation is running, or nullptr when none is. NumberMarker::read ignores
    // every read made while this is null.
    const QWidget* window = nullptr;
    // The one box that was typed into or picked from, or nullptr when a button or tab asked for
    // the calculation.
    const Control* only = nullptr;
    /// The button pressed, nullptr for a box typed into.
    const CommandButton* button = nullptr;
};
// The calculation now running. CalculationScope sets it and restores the previous one, so a
// calculation nested inside another's event handler ends without losing the outer one.
Calculation g_calculation;
// The innermost live BoxReads. Each one keeps the previous one in before_, forming a stack.
BoxReads* g_reads = nullptr;

// Sets g_calculation for the lifetime of the object. It cannot be copied, so the previous
// calculation is restored exactly once.
class CalculationScope {
public:
    CalculationScope(const QWidget* window, const Control* only, const CommandButton* button = nullptr)
        : before_(g_calculation) {
        g_calculation = {window, only, button};
    }
    ~CalculationScope() { g_calculation = before_; }
    CalculationScope(const CalculationScope&) = delete;
    CalculationScope& operator=(const CalculationScope&) = delete;

private:
    Calculation before_;
};

// Runs `changed` whenever the widget's reach changes (it or a container above it enabled or disabled).
class ReachWatch : public QObject {
public:
    // Parented to the widget, so it lives as long as the widget does. Qt sends EnabledChange to a
    // widget when a container above it is enabled or disabled as well, which is how a change
    // higher up reaches the box.
    ReachWatch(QWidget* widget, std::function<void()> changed)
        : QObject(widget), changed_(std::move(changed)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) {
            changed_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> changed_;
};
} // namespace

namespace {
// The number of live QuietReads objects. While it is above zero, NumberMarker::read records and
// marks nothing.
int g_quietReads = 0;
} // namespace

// QuietReads objects nest: each one adds one to the count and removes it when destroyed.
QuietReads::QuietReads() {
    ++g_quietReads;
}
QuietReads::~QuietReads() {
    --g_quietReads;
}

// Pushes this object as the innermost record. The destructor pops it, so records must end in the
// reverse order of their creation.
BoxReads::BoxReads() : before_(g_reads) {
    g_reads = this;
}
BoxReads::~BoxReads() {
    g_reads = before_;
}
// Keeps each box once, in the order it was first read. The search is linear, which stays cheap for
// a window's boxes.
void BoxReads::add(Control* box) {
    if (std::find(boxes_.begin(), boxes_.end(), box) == boxes_.end()) {
        boxes_.push_back(box);
    }
}

// The parse is cached by text in read_ and readText_, so a box read many times parses only once
// per change of text. The range check is not cached and runs on every call. A value it rejects
// comes back with no number and the check's reason in `why`.
Reading NumberMarker::number(const std::string& text) const {
    // A box the engineer may leave empty is read as 0 there unless its step refuses it or 0 is no value.
    if (readText_ != text) {
        read_ = ReadNumber(text, domain_, entry_ != Entry::RefusedNumber);
        readText_ = text;
    }
    Reading reading = read_;
    if (reading.value && rangeCheck_) {
        if (std::optional<std::string> outside = rangeCheck_(*reading.value)) {
            return {std::nullopt, *outside};
        }
    }
    return reading;
}

// Works out the box's mark (an empty string means none), shows it as the platform tip, and shows
// or hides the red frame to match.
void NumberMarker::update(Control& box, const std::string& text) {
    std::string mark;
    // Any text clears the empty-box mark. An empty box is marked again only after a calculation
    // reads it empty once more.
    const bool blank = isBlankText(text);
    if (!blank) {
        readEmpty_ = false;
    }
    // A box the engineer cannot reach is no verdict on what was typed, unless a calculation takes it there.
    if (box.widget()->isEnabled() || markedWhileDisabled_) {
        // The box is read as a number if it was set to be, or if it is told by colour and has the
        // input colour. A box whose entry is Text is never read as a number.
        if ((readAsNumber_ || (byColour_ && box.BackColor() == kInputColor)) && entry_ != Entry::Text) {
            // A blank box gets a mark only after a calculation has read it empty, and never when
            // its entry is OptionalNumber.
            if (!blank || (readEmpty_ && entry_ != Entry::OptionalNumber)) {
                const Reading reading = number(text);
                mark = reading.why;
            }
        } else if (rangeCheck_ && !blank) {
            if (const std::optional<double> value = vb::StrictNumber(text)) {
                mark = rangeCheck_(*value).value_or(std::string());
            }
        }
    }
    // The frame is created the first time a mark appears and is then only shown or hidden. raise()
    // keeps it above any child the box may add.
    mark_ = mark;
    box.setPlatformTip(mark);
    if (!mark.empty() && !frame_) {
        frame_ = new NumberMarkFrame(box.widget());
    }
    if (frame_) {
        frame_->setVisible(!mark.empty());
        frame_->raise();
    }
}

// Called by every Text() read. It records the read for the calculation in progress and marks an
// empty box that the calculation needed.
void NumberMarker::read(Control& box, const std::string& text) {
    if (g_quietReads > 0) {
        return;
    }
    const Calculation& now = g_calculation;
    // With no calculation running, reads change nothing. This covers a window filling its boxes
    // and a preview computed without a button.
    if (now.window == nullptr) {
        return;
    }
    // A calculation of another window that takes this box (a scheme reading the main window or step 2)
    // computes from it as much as one of its own: an empty box is marked there too, where the engineer
    // fills it. A window that press opens, not shown yet, is filling its boxes, not computing from them.
    // Only the reads of its own window's steps are that window's record.
    const bool own = box.widget()->window() == now.window;
    if (!own && (now.button == nullptr || !box.widget()->window()->isVisible())) {
        return;
    }
    // Only reads of the box's own window are recorded, both in the innermost BoxReads and in
    // ResultSteps, together with the pressed button's caption ("" for typing, a pick or a tab).
    if (own) {
        if (g_reads != nullptr) {
            g_reads->add(&box);
        }
        ResultSteps::Read(box, text, now.button != nullptr ? now.button->Caption() : std::string());
    }
    // The empty mark is set once. Under a button (only == nullptr) every box read counts, while
    // typing marks only the box typed into, so the window's other empty boxes stay unmarked while
    // still being filled.
    if (!readEmpty_ && (now.only == nullptr || now.only == &box) && isBlankText(text) &&
        (box.widget()->isEnabled() || markedWhileDisabled_)) {
        readEmpty_ = true;
        update(box, text);
    }
}

// The box starts as a single-line edit. build() makes the connections that every replacement
// widget needs again.
TextBox::TextBox() : Control(new QLineEdit, vbWindowBackground) {
    build();
}

TextBox::~TextBox() = default;

// Each rule given to the marker is followed by checkNumber, so the frame and the tip follow the
// new rule at once.
void TextBox::setEntry(Entry entry) {
    marker_.setEntry(entry);
    checkNumber();
}

void TextBox::setDomain(Domain domain) {
    marker_.setDomain(domain);
    checkNumber();
}

// Goes through Text(), so asking for a number also counts as a read for the calculation in
// progress.
Reading TextBox::number() const {
    return marker_.number(Text());
}

void TextBox::setMarkedWhileDisabled() {
    marker_.setMarkedWhileDisabled();
    checkNumber();
}

void TextBox::setReadAsNumber() {
    marker_.setReadAsNumber();
    checkNumber();
}

void TextBox::backColorChanged() {
    checkNumber();
}

void TextBox::setRangeCheck(std::function<std::optional<std::string>(double)> check) {
    marker_.setRangeCheck(std::move(check));
    checkNumber();
}

// Uses shown() rather than Text(), so checking the mark never counts as a read.
void TextBox::checkNumber() {
    marker_.update(*this, shown());
}

// Run again after every widget replacement. The ReachWatch and the connections belong to the old
// widget and are deleted with it.
void TextBox::build() {
    QWidget* w = widget();
    new ReachWatch(w, [this] { checkNumber(); });
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        // Qt's line box would cut what it holds at 32,767 characters: a box keeps all it is given.
        line->setMaxLength(std::numeric_limits<int>::max());
        line->setReadOnly(locked_);
        line->setFrame(!borderless_);
        // textEdited comes only from editing in the box, not from setText. The plain-text edit's
        // textChanged also fires on setPlainText, but show() blocks signals while it sets text.
        QObject::connect(line, &QLineEdit::textEdited, line, [this] { typed(); });
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        edit->setReadOnly(locked_);
        edit->setFrameShape(borderless_ ? QFrame::NoFrame : QFrame::StyledPanel);
        edit->setVerticalScrollBarPolicy(borderless_ ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] { typed(); });
    }
}

// Reading the text counts as a read for NumberMarker. Code that only needs to look at the text
// uses shown().
std::string TextBox::Text() const {
    std::string text = shown();
    marker_.read(const_cast<TextBox&>(*this), text);
    return text;
}

// held_ holds the whole text behind a display that was cut, and it takes priority over the
// widget's content.
std::string TextBox::shown() const {
    if (held_) {
        return *held_;
    }
    if (auto* line = qobject_cast<QLineEdit*>(widget())) {
        return line->text().toStdString();
    }
    return fromDisplay(static_cast<QPlainTextEdit*>(widget())->toPlainText());
}

// Updating last_ keeps typed() from treating this change as typing. valueChanged is sent only when
// the text differs from the last one seen, and Change is never fired.
void TextBox::setSilently(const std::string& text) {
    const bool differs = text != last_;
    show(text);
    last_ = shown();
    checkNumber();
    if (differs) {
        valueChanged();
    }
}

// A read-only box may show its text bounded, as a caption does; one the engineer types into shows all
// it holds, since what is typed replaces what is shown.
void TextBox::show(const std::string& text) {
    // The blocker keeps setText and setPlainText from reaching typed() through the widget's
    // signals.
    const QSignalBlocker block(widget());
    auto* line = qobject_cast<QLineEdit*>(widget());
    QString shown = line != nullptr ? QString::fromStdString(text) : toDisplay(text);
    held_.reset();
    // Only a locked box shows its text cut. held_ keeps the whole text so that shown() and Text()
    // still return all of it.
    if (locked_) {
        if (std::optional<QString> bounded = BoundedLines(shown)) {
            held_ = text;
            shown = std::move(*bounded);
        }
    }
    if (line != nullptr) {
        line->setText(shown);
        // Puts the cursor at the start, so a long single line shows its beginning rather than its
        // end.
        line->setCursorPosition(0);
    } else {
        static_cast<QPlainTextEdit*>(widget())->setPlainText(shown);
    }
}

// Compares against shown(), the whole text, so setting the same text fires nothing. Otherwise
// Change follows the silent update.
void TextBox::set(const std::string& text) {
    if (text == shown()) {
        return;
    }
    setSilently(text);
    fire(Change);
}

// Compares against last_, so repeated signals with the same text do nothing. The Change handler
// runs inside a calculation scope limited to this box, so only this box can be marked empty.
void TextBox::typed() {
    const std::string now = shown();
    if (now != last_) {
        last_ = now;
        checkNumber();
        valueChanged();
        const CalculationScope typing(widget()->window(), this);
        fire(Change);
    }
}

// The text is taken before the read-only state changes. It is shown again when it was cut
// (unlocking must show it whole) or when the box is newly locked with long text. text.size()
// counts UTF-8 bytes, so it only picks candidates; BoundedLines in show() decides.
void TextBox::setLocked(bool locked) {
    const std::string text = shown();
    locked_ = locked;
    if (auto* line = qobject_cast<QLineEdit*>(widget())) {
        line->setReadOnly(locked);
    } else {
        static_cast<QPlainTextEdit*>(widget())->setReadOnly(locked);
    }
    if (held_ || (locked && text.size() > static_cast<std::size_t>(kShownLineLength))) {
        show(text);
    }
}

// Rebuilds the box as the other kind of edit. The text carries over, and build() reconnects the
// new widget. Since last_ already holds the same text, setSilently sends no valueChanged.
void TextBox::setMultiLine(bool multiLine) {
    if (multiLine == multiLine_) {
        return;
    }
    const std::string text = shown();
    held_.reset();
    multiLine_ = multiLine;
    if (multiLine) {
        auto* edit = new QPlainTextEdit;
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        replaceWidget(edit);
    } else {
        replaceWidget(new QLineEdit);
    }
    build();
    setSilently(text);
}

// The plain-text edit also loses its scroll bar when borderless, so it shows as bare text.
void TextBox::setBorderless(bool borderless) {
    borderless_ = borderless;
    if (auto* line = qobject_cast<QLineEdit*>(widget())) {
        line->setFrame(!borderless);
    } else {
        auto* edit = static_cast<QPlainTextEdit*>(widget());
        edit->setFrameShape(borderless ? QFrame::NoFrame : QFrame::StyledPanel);
        edit->setVerticalScrollBarPolicy(borderless ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    }
}

// The position is clamped to the text's length for the plain-text edit.
void TextBox::setSelStart(int start) {
    if (auto* line = qobject_cast<QLineEdit*>(widget())) {
        line->setCursorPosition(start);
    } else {
        auto* edit = static_cast<QPlainTextEdit*>(widget());
        QTextCursor c = edit->textCursor();
        c.setPosition(std::clamp(start, 0, static_cast<int>(edit->toPlainText().size())));
        edit->setTextCursor(c);
    }
}

// Selects from the cursor position set by setSelStart. The plain-text edit's selection end stops
// at the end of the text.
void TextBox::setSelLength(int length) {
    if (auto* line = qobject_cast<QLineEdit*>(widget())) {
        const int start = line->cursorPosition();
        line->setSelection(start, length);
    } else {
        auto* edit = static_cast<QPlainTextEdit*>(widget());
        QTextCursor c = edit->textCursor();
        c.setPosition(std::min(c.position() + length, static_cast<int>(edit->toPlainText().size())),
                      QTextCursor::KeepAnchor);
        edit->setTextCursor(c);
    }
}

// Simulates the engineer typing: the box must be reachable and not locked. Change fires only if
// the text really changed, inside a calculation scope limited to this box, as typed() does.
void TextBox::userType(const std::string& text) {
    if (!userCanAct("type into")) {
        return;
    }
    if (locked_) {
        scripted::fault("a user cannot type into a locked text box");
        return;
    }
    const std::string before = shown();
    setSilently(text);
    if (shown() != before) {
        const CalculationScope typing(widget()->window(), this);
        fire(Change);
    }
}

// ---- Label, CommandButton, CheckBox, OptionButton ---------------------------------------------------

// A label and every kind of button show their caption in the property "text".
void ClickControl::setCaption(const std::string& caption) {
    // caption_ keeps the whole caption while the widget shows it cut. QLabel and every
    // QAbstractButton both show the property "text".
    caption_ = caption;
    QString shown = qs(caption);
    if (std::optional<QString> bounded = BoundedLines(shown)) {
        shown = std::move(*bounded);
    }
    widget()->setProperty("text", shown);
}

// A simulated click goes through each class's clicked() only when the control is reachable.
void ClickControl::userClick() {
    if (userCanAct("click")) {
        clicked();
    }
}

// Captions wrap and start at the top left, as the windows lay out their labels.
Label::Label() : ClickControl(new QLabel, vbButtonFace) {
    auto* label = static_cast<QLabel*>(widget());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// 1 means right, 2 means centred, and any other value means left. The text always stays at the
// top.
void Label::setAlignment(int alignment) {
    Qt::Alignment a = Qt::AlignLeft;
    if (alignment == 1) {
        a = Qt::AlignRight;
    } else if (alignment == 2) {
        a = Qt::AlignHCenter;
    }
    static_cast<QLabel*>(widget())->setAlignment(a | Qt::AlignTop);
}

void Label::setWordWrap(bool wrap) {
    static_cast<QLabel*>(widget())->setWordWrap(wrap);
}
// QLabel has no click signal. MouseWatch calls this on a mouse release over the label.
void Label::mouseReleased() {
    fire(Click);
}

// With autoDefault off, focus on the button does not make it a dialog's default button, so Enter
// does not press it.
CommandButton::CommandButton() : ClickControl(new QPushButton, vbButtonFace) {
    auto* button = static_cast<QPushButton*>(widget());
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, [this] { clicked(); });
}

// The click handler runs as this window's calculation, with the button set: every box it reads
// counts, and so do visible boxes of other windows.
void CommandButton::clicked() {
    const CalculationScope calculating(widget()->window(), nullptr, this);
    fire(Click);
}

// VbCheckBox has already changed the state by the time clicked arrives, so the handler only
// reports it.
CheckBox::CheckBox() : ClickControl(new VbCheckBox, vbButtonFace) {
    auto* box = static_cast<QCheckBox*>(widget());
    QObject::connect(box, &QCheckBox::clicked, box, [this] {
        valueChanged();
        fire(Click);
    });
}

// Checked is 1, grayed is 2, and unchecked is 0.
int CheckBox::Value() const {
    switch (static_cast<QCheckBox*>(widget())->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

// Values outside 0 to 2 are refused. Tristate is turned on for 2 and then stays on. For example,
// setSilently(2) shows the box grayed, and a later setSilently(0) keeps tristate allowed.
bool CheckBox::setSilently(int value) {
    if (value < 0 || value > 2) {
        return false;
    }
    auto* box = static_cast<QCheckBox*>(widget());
    const QSignalBlocker block(box);
    const bool differs = value != Value();
    box->setTristate(value == 2 || box->isTristate());
    box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    if (differs) {
        valueChanged();
    }
    return true;
}

// Setting the current value fires nothing and still reports whether the value was valid.
bool CheckBox::set(int value) {
    if (value == Value()) {
        return value >= 0 && value <= 2;
    }
    if (!setSilently(value)) {
        return false;
    }
    fire(Click);
    return true;
}

// A simulated click toggles checked and unchecked. A grayed box (2) becomes checked, as under the
// mouse.
void CheckBox::clicked() {
    setSilently(Value() == 1 ? 0 : 1);
    fire(Click);
}

// By the time clicked arrives, VbRadioButton has already checked the button, so apply(true) finds
// it checked and sends no valueChanged of its own. The handler sends it, with Click, only when the
// option was not chosen before the click.
OptionButton::OptionButton() : ClickControl(new VbRadioButton, vbButtonFace) {
    auto* radio = static_cast<VbRadioButton*>(widget());
    radio->setProperty(kOptionProperty, QVariant::fromValue(static_cast<void*>(this)));
    QObject::connect(radio, &QRadioButton::clicked, radio, [this, radio] {
        apply(true);
        if (!radio->wasChecked) {
            valueChanged();
            fire(Click);
        }
    });
}

bool OptionButton::Value() const {
    return static_cast<QRadioButton*>(widget())->isChecked();
}

// Sets the state with signals blocked. Turning an option off leaves its siblings alone. Turning it
// on unchecks every other OptionButton directly inside the same container, so each container holds
// its own group.
void OptionButton::apply(bool value) {
    auto* radio = static_cast<QRadioButton*>(widget());
    const bool was = radio->isChecked();
    {
        const QSignalBlocker block(radio);
        radio->setChecked(value);
    }
    if (!value) {
        return;
    }
    if (radio->parentWidget() != nullptr) {
        const auto siblings = radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        for (QRadioButton* other : siblings) {
            if (other != radio && other->property(kOptionProperty).isValid()) {
                const QSignalBlocker block(other);
                other->setChecked(false);
            }
        }
    }
    // The group's choice changed: told once, by the option picked.
    if (!was) {
        valueChanged();
    }
}

void OptionButton::setSilently(bool value) {
    apply(value);
}

// Click fires only when an option goes from off to on. Turning an option off is silent.
void OptionButton::set(bool value) {
    const bool was = Value();
    apply(value);
    if (value && !was) {
        fire(Click);
    }
}

// Used by the simulated click; ClickControl::userClick checks reachability first.
void OptionButton::clicked() {
    set(true);
}

// ---- ComboBox ---------------------------------------------------------------------------------------

namespace {
QComboBox* combo(QWidget* w) {
    return static_cast<QComboBox*>(w);
}
} // namespace

// The box is editable, and NoInsert keeps Enter from adding the typed text to the list. Index -1
// means it starts with no item chosen.
ComboBox::ComboBox() : Control(new QComboBox, vbWindowBackground) {
    QComboBox* box = combo(widget());
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCurrentIndex(-1);
    // activated comes only from a pick by the user. The Click handler runs as a calculation
    // limited to this box.
    QObject::connect(box, &QComboBox::activated, box, [this] {
        showFromStart();
        checkNumber();
        valueChanged();
        const CalculationScope picking(widget()->window(), this);
        fire(Click);
    });
    connectEdit();
    // A pick by keyboard or wheel changes the text without an edit.
    QObject::connect(box, &QComboBox::currentTextChanged, box, [this] { checkNumber(); });
    new ReachWatch(box, [this] { checkNumber(); });
}

// The mark dies with the box: the widget's last signals reach no handler.
ComboBox::~ComboBox() {
    if (QWidget* w = widget()) {
        w->blockSignals(true);
    }
}

// Shows the start of a long text rather than its end. Only an editable box has a line edit to
// move.
void ComboBox::showFromStart() {
    if (QLineEdit* line = combo(widget())->lineEdit()) {
        line->setCursorPosition(0);
    }
}

// The line edit exists only while the box is editable, so setStyle calls this again whenever it
// makes the box editable.
void ComboBox::connectEdit() {
    QComboBox* box = combo(widget());
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [this] {
        checkNumber();
        valueChanged();
        const CalculationScope typing(widget()->window(), this);
        fire(Change);
    });
}

void ComboBox::setDomain(Domain domain) {
    marker_.setDomain(domain);
    checkNumber();
}

Reading ComboBox::number() const {
    return marker_.number(Text());
}

void ComboBox::setEntry(Entry entry) {
    marker_.setEntry(entry);
    marker_.setReadAsNumber();
    checkNumber();
}

void ComboBox::backColorChanged() {
    checkNumber();
}

// Uses currentText directly, so checking is never counted as a read.
void ComboBox::checkNumber() {
    marker_.update(*this, combo(widget())->currentText().toStdString());
}

// The chosen item survives the style change. Signals are blocked, so the change fires no event.
void ComboBox::setStyle(Style style) {
    QComboBox* box = combo(widget());
    {
        const QSignalBlocker block(box);
        const int index = box->currentIndex();
        style_ = style;
        box->setEditable(style == DropdownCombo);
        if (style == DropdownCombo) {
            box->setInsertPolicy(QComboBox::NoInsert);
            connectEdit();
        }
        box->setCurrentIndex(index);
    }
    checkNumber();
}

// An index out of range appends. When no item was chosen before, the box is put back to none, and
// an editable box gets its typed text back. Signals are blocked, so no event fires.
void ComboBox::AddItem(const std::string& item, int index) {
    QComboBox* box = combo(widget());
    const QSignalBlocker block(box);
    const int current = box->currentIndex();
    const QString text = box->currentText();
    const int at = (index < 0 || index > box->count()) ? box->count() : index;
    box->insertItem(at, QString::fromStdString(item));
    // Adding items never selects one, whatever Qt would prefer.
    if (current < 0) {
        box->setCurrentIndex(-1);
        if (box->isEditable()) {
            box->setEditText(text);
        }
    }
    checkNumber();
}

// When the chosen item is removed, nothing stays chosen, but an editable box keeps showing its
// text.
void ComboBox::RemoveItem(int index) {
    QComboBox* box = combo(widget());
    if (index < 0 || index >= box->count()) {
        scripted::fault("ComboBox.RemoveItem: no item " + std::to_string(index));
        return;
    }
    const QSignalBlocker block(box);
    const int current = box->currentIndex();
    const QString text = box->currentText();
    box->removeItem(index);
    if (current == index) {
        box->setCurrentIndex(-1);
        if (box->isEditable()) {
            box->setEditText(text);
        }
    }
    checkNumber();
}

// valueChanged is sent only if the box showed some text before, since clearing an empty box
// changes nothing.
void ComboBox::Clear() {
    QComboBox* box = combo(widget());
    const bool held = !box->currentText().isEmpty();
    {
        const QSignalBlocker block(box);
        box->clear();
        if (box->isEditable()) {
            box->setEditText(QString());
        }
    }
    checkNumber();
    if (held) {
        valueChanged();
    }
}

int ComboBox::ListCount() const {
    return combo(widget())->count();
}

// An index out of range gives "" rather than a fault.
std::string ComboBox::List(int index) const {
    QComboBox* box = combo(widget());
    return index >= 0 && index < box->count() ? box->itemText(index).toStdString() : std::string();
}

// Renaming the chosen item changes the shown text, so the mark is checked again.
void ComboBox::setList(int index, const std::string& item) {
    QComboBox* box = combo(widget());
    if (index >= 0 && index < box->count()) {
        const QSignalBlocker block(box);
        box->setItemText(index, QString::fromStdString(item));
    }
    checkNumber();
}

int ComboBox::ListIndex() const {
    return combo(widget())->currentIndex();
}

// -1 chooses nothing and empties an editable box. valueChanged is sent only when the shown text
// differs. An index outside -1 to count-1 returns false.
bool ComboBox::setListIndexSilently(int index) {
    QComboBox* box = combo(widget());
    if (index < -1 || index >= box->count()) {
        return false;
    }
    const QString before = box->currentText();
    {
        const QSignalBlocker block(box);
        box->setCurrentIndex(index);
        if (index < 0 && box->isEditable()) {
            box->setEditText(QString());
        }
        showFromStart();
    }
    checkNumber();
    if (box->currentText() != before) {
        valueChanged();
    }
    return true;
}

// Choosing the chosen item again fires nothing and returns whether the index is valid.
bool ComboBox::setListIndex(int index) {
    if (index == ListIndex()) {
        return index >= -1 && index < ListCount();
    }
    if (!setListIndexSilently(index)) {
        return false;
    }
    fire(Click);
    return true;
}

// Reading the text counts as a read for NumberMarker, as it does for TextBox.
std::string ComboBox::Text() const {
    std::string text = combo(widget())->currentText().toStdString();
    marker_.read(const_cast<ComboBox&>(*this), text);
    return text;
}

// A list that cannot be edited accepts only the text of one of its items and selects that item. An
// editable box takes any text; the index becomes the exact match or -1. That path fires Change
// rather than Click.
bool ComboBox::applyText(const std::string& text, bool fireEvents) {
    QComboBox* box = combo(widget());
    const int match = box->findText(QString::fromStdString(text), Qt::MatchExactly);
    if (!box->isEditable()) {
        if (match < 0) {
            return false;
        }
        return fireEvents ? setListIndex(match) : setListIndexSilently(match);
    }
    if (text == box->currentText().toStdString()) {
        return true;
    }
    {
        const QSignalBlocker block(box);
        box->setCurrentIndex(match);
        box->setEditText(QString::fromStdString(text));
        showFromStart();
    }
    checkNumber();
    valueChanged();
    if (fireEvents) {
        fire(Change);
    }
    return true;
}

bool ComboBox::setText(const std::string& text) {
    return applyText(text, true);
}
bool ComboBox::setTextSilently(const std::string& text) {
    return applyText(text, false);
}

// The Click handler runs inside a calculation limited to this box, as for a pick with the mouse.
void ComboBox::userSelect(int index) {
    if (!userCanAct("pick from")) {
        return;
    }
    if (index < 0 || index >= ListCount()) {
        scripted::fault("a user cannot pick item " + std::to_string(index) + " of a combo box");
        return;
    }
    setListIndexSilently(index);
    const CalculationScope picking(widget()->window(), this);
    fire(Click);
}

// The scope wraps applyText, so the Change it fires runs as a calculation limited to this box.
void ComboBox::userType(const std::string& text) {
    if (!userCanAct("type into")) {
        return;
    }
    if (style_ != DropdownCombo) {
        scripted::fault("a user cannot type into a drop-down list");
        return;
    }
    const CalculationScope typing(widget()->window(), this);
    applyText(text, true);
}

// ---- ListBox ----------------------------------------------------------------------------------------

namespace {
QListWidget* listw(QWidget* w) {
    return static_cast<QListWidget*>(w);
}
} // namespace

// Only the user's changes reach these handlers. Every code path that changes the list blocks the
// signals.
ListBox::ListBox() : Control(new QListWidget, vbWindowBackground) {
    QListWidget* list = listw(widget());
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the user's changes reach these: code changes block the signals.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this] {
        // With check boxes, selection is off, and changes arrive through itemChanged instead.
        if (!checkBoxes_) {
            valueChanged();
            fire(Click);
            fire(Change);
        }
    });
    QObject::connect(list, &QListWidget::itemChanged, list, [this] {
        if (checkBoxes_) {
            valueChanged();
            fire(Click);
            fire(Change);
        }
    });
}

// The mode is clamped to 0 to 2. For example, 5 becomes 2, extended selection. The check-box style
// switches selection off whatever the mode.
void ListBox::setMultiSelect(int mode) {
    multiSelect_ = std::clamp(mode, 0, 2);
    static const QAbstractItemView::SelectionMode modes[] = {QAbstractItemView::SingleSelection,
                                                             QAbstractItemView::MultiSelection,
                                                             QAbstractItemView::ExtendedSelection};
    listw(widget())->setSelectionMode(checkBoxes_ ? QAbstractItemView::NoSelection : modes[multiSelect_]);
}

// Turning check boxes on leaves every item unchecked. Turning them off removes the check state
// from each item. No event fires.
void ListBox::setCheckBoxStyle(bool checkBoxes) {
    checkBoxes_ = checkBoxes;
    QListWidget* list = listw(widget());
    const QSignalBlocker block(list);
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        item->setFlags(checkBoxes ? item->flags() | Qt::ItemIsUserCheckable
                                  : item->flags() & ~Qt::ItemIsUserCheckable);
        if (checkBoxes) {
            item->setCheckState(Qt::Unchecked);
        } else {
            item->setData(Qt::CheckStateRole, QVariant());
        }
    }
    setMultiSelect(multiSelect_);
}

// An index out of range appends. Adding items fires no event.
void ListBox::AddItem(const std::string& item, int index) {
    QListWidget* list = listw(widget());
    const QSignalBlocker block(list);
    auto* entry = new QListWidgetItem(QString::fromStdString(item));
    if (checkBoxes_) {
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
    }
    const int at = (index < 0 || index > list->count()) ? list->count() : index;
    list->insertItem(at, entry);
}

void ListBox::RemoveItem(int index) {
    QListWidget* list = listw(widget());
    if (index < 0 || index >= list->count()) {
        scripted::fault("ListBox.RemoveItem: no item " + std::to_string(index));
        return;
    }
    const QSignalBlocker block(list);
    // takeItem hands the item over, so it is deleted here.
    delete list->takeItem(index);
}

void ListBox::Clear() {
    QListWidget* list = listw(widget());
    const QSignalBlocker block(list);
    list->clear();
}

int ListBox::ListCount() const {
    return listw(widget())->count();
}

std::string ListBox::List(int index) const {
    QListWidget* list = listw(widget());
    return index >= 0 && index < list->count() ? list->item(index)->text().toStdString() : std::string();
}

void ListBox::setList(int index, const std::string& item) {
    QListWidget* list = listw(widget());
    if (index >= 0 && index < list->count()) {
        const QSignalBlocker block(list);
        list->item(index)->setText(QString::fromStdString(item));
    }
}

// With nothing chosen, ListIndex is -1, so the text is "".
std::string ListBox::Text() const {
    return List(ListIndex());
}

// Single selection reports the first selected row, or -1. In multiple-selection and check-box
// styles, the index is the current (focused) row, which need not be selected.
int ListBox::ListIndex() const {
    QListWidget* list = listw(widget());
    if (multiSelect_ == 0 && !checkBoxes_) {
        const auto selected = list->selectedItems();
        return selected.isEmpty() ? -1 : list->row(selected.first());
    }
    return list->currentRow();
}

// In multiple-selection and check-box styles the current row moves without changing any selection.
// Setting the current index again returns true without events.
bool ListBox::applyIndex(int index, bool fireEvents) {
    QListWidget* list = listw(widget());
    if (index < -1 || index >= list->count()) {
        return false;
    }
    if (index == ListIndex()) {
        return true;
    }
    {
        const QSignalBlocker block(list);
        if (multiSelect_ == 0 && !checkBoxes_) {
            list->clearSelection();
            list->setCurrentRow(index);
        } else {
            list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
        }
    }
    valueChanged();
    if (fireEvents) {
        fire(Click);
        fire(Change);
    }
    return true;
}

bool ListBox::setListIndex(int index) {
    return applyIndex(index, true);
}
bool ListBox::setListIndexSilently(int index) {
    return applyIndex(index, false);
}

// In check-box style an item counts as selected when it is checked.
bool ListBox::Selected(int index) const {
    QListWidget* list = listw(widget());
    if (index < 0 || index >= list->count()) {
        return false;
    }
    QListWidgetItem* item = list->item(index);
    return checkBoxes_ ? item->checkState() == Qt::Checked : item->isSelected();
}

// With single selection, selecting a row clears the others and deselecting clears them all. Other
// modes change only that row.
bool ListBox::applySelected(int index, bool selected, bool fireEvents) {
    QListWidget* list = listw(widget());
    if (index < 0 || index >= list->count()) {
        return false;
    }
    if (Selected(index) == selected) {
        return true;
    }
    {
        const QSignalBlocker block(list);
        QListWidgetItem* item = list->item(index);
        if (checkBoxes_) {
            item->setCheckState(selected ? Qt::Checked : Qt::Unchecked);
        } else if (multiSelect_ == 0) {
            list->clearSelection();
            if (selected) {
                list->setCurrentRow(index);
            }
        } else {
            item->setSelected(selected);
        }
    }
    valueChanged();
    if (fireEvents) {
        fire(Click);
        fire(Change);
    }
    return true;
}

bool ListBox::setSelected(int index, bool selected) {
    return applySelected(index, selected, true);
}
bool ListBox::setSelectedSilently(int index, bool selected) {
    return applySelected(index, selected, false);
}

// In check-box style and in simple multiple selection, a click toggles one row and always counts
// as a change. Otherwise, extended selection included, it replaces the whole selection, and events
// fire only if a row's state changes.
void ListBox::userClick(int index) {
    if (!userCanAct("click")) {
        return;
    }
    QListWidget* list = listw(widget());
    if (index < 0 || index >= list->count()) {
        scripted::fault("a user cannot click item " + std::to_string(index) + " of a list box");
        return;
    }
    bool changed = false;
    {
        const QSignalBlocker block(list);
        if (checkBoxes_ || multiSelect_ == 1) {
            changed = true;
            if (checkBoxes_) {
                list->item(index)->setCheckState(Selected(index) ? Qt::Unchecked : Qt::Checked);
            } else {
                list->item(index)->setSelected(!Selected(index));
            }
            list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
        } else {
            for (int i = 0; i < list->count(); ++i) {
                changed = changed || (Selected(i) != (i == index));
            }
            list->clearSelection();
            list->setCurrentRow(index);
        }
    }
    if (changed) {
        valueChanged();
        fire(Click);
        fire(Change);
    }
}

// ---- Frame, Image -----------------------------------------------------------------------------------

Frame::Frame() : Control(new VbFrame, vbButtonFace) {}

std::string Frame::Caption() const {
    return (static_cast<QGroupBox*>(widget())->title()).toStdString();
}
void Frame::setCaption(const std::string& caption) {
    static_cast<QGroupBox*>(widget())->setTitle(QString::fromStdString(caption));
}

// Style 0 is borderless. update() repaints the frame at once.
void Frame::setBorderStyle(int style) {
    static_cast<VbFrame*>(widget())->borderless = style == 0;
    widget()->update();
}

// A frame is a container: controls placed in it become children of its widget.
QWidget* Frame::containerWidget() const {
    return widget();
}

namespace {

// An image box. A drawing is drawn again at every size of the box, so that its lines and texts stay sharp
// and keep their proportions whatever the window's layout gives the box. As on Windows, an image lies
// beneath the other controls of its container: a picture never hides a box that overlaps it.
class PictureLabel : public QLabel {
public:
    // A drawing that fails to load leaves the current picture in place and returns false. lower()
    // puts the image beneath the other controls of its container.
    bool showDrawing(const QString& path) {
        auto renderer = std::make_unique<QSvgRenderer>(path);
        if (!renderer->isValid()) {
            return false;
        }
        drawing_ = std::move(renderer);
        draw();
        lower();
        return true;
    }
    // A bitmap replaces any drawing, so later resizes stop redrawing.
    void showBitmap(const QPixmap& pixmap) {
        drawing_.reset();
        setPixmap(pixmap);
        lower();
    }
    void clearPicture() {
        drawing_.reset();
        clear();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        if (drawing_) {
            draw();
        }
    }

private:
    // Renders the drawing to fit the box, keeping its proportions and centring it. A label without
    // a size yet uses the drawing's natural size. For example, a 200×100 drawing in a 300×300 box
    // is drawn 300×150 at y=75.
    void draw() {
        const QSizeF natural = drawing_->viewBoxF().size();
        const QSize box = size().isEmpty() ? natural.toSize() : size();
        if (box.isEmpty() || natural.isEmpty()) {
            return;
        }
        QPixmap pixmap(box);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QSizeF fitted = natural.scaled(QSizeF(box), Qt::KeepAspectRatio);
        drawing_->render(&painter, QRectF(QPointF((box.width() - fitted.width()) / 2.0,
                                                  (box.height() - fitted.height()) / 2.0),
                                          fitted));
        painter.end();
        setPixmap(pixmap);
    }

    std::unique_ptr<QSvgRenderer> drawing_;
};

// Only the extension decides whether a path is a drawing, in any letter case.
bool isDrawing(const std::string& path) {
    return QString::fromStdString(path).endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
}

} // namespace

Image::Image() : Control(new PictureLabel, vbButtonFace) {
    static_cast<QLabel*>(widget())->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// An empty path clears the picture. A .svg path is drawn; any other path is loaded as a bitmap. If
// a non-drawing file does not exist, the same name with .svg is tried, found without regard to
// letter case. picture_ changes only on success.
bool Image::setPicture(const std::string& path) {
    auto* label = static_cast<PictureLabel*>(widget());
    if (path.empty()) {
        picture_.clear();
        label->clearPicture();
        return true;
    }
    bool shown = false;
    if (isDrawing(path)) {
        shown = label->showDrawing(qs(path));
    } else if (QPixmap pixmap; pixmap.load(qs(path))) {
        label->showBitmap(pixmap);
        shown = true;
    } else if (!std::filesystem::exists(path)) {
        const std::string drawing =
            textfile::ResolveCaseInsensitive(std::filesystem::path(path).replace_extension(".svg").string());
        shown = label->showDrawing(qs(drawing));
    }
    if (shown) {
        picture_ = path;
    }
    return shown;
}

// The installed picture is looked up under ConfigFiles\图片 in the application's folder, through
// ResolvePath.
bool Image::setInstalledPicture(const std::string& name) {
    return setPicture(ResolvePath(AppPath() + "\\ConfigFiles\\图片\\" + name));
}

void Image::setStretch(bool stretch) {
    stretch_ = stretch;
    static_cast<QLabel*>(widget())->setScaledContents(stretch);
}

// ---- ScrollBar, UpDown ------------------------------------------------------------------------------

namespace {
QScrollBar* bar(QWidget* w) {
    return static_cast<QScrollBar*>(w);
}
} // namespace

ScrollBar::ScrollBar(Orientation orientation)
    : Control(new QScrollBar(orientation == Horizontal ? Qt::Horizontal : Qt::Vertical), vbButtonFace) {
    QScrollBar* b = bar(widget());
    // Change comes when the box is let go, as in the classic control.
    b->setTracking(false);
    // Both the arrows and the track move by 1 until the script sets other steps.
    b->setSingleStep(1);
    b->setPageStep(1);
    applyRange();
    // Code changes block this signal, so only the user's moves reach it.
    QObject::connect(b, &QScrollBar::valueChanged, b, [this] {
        valueChanged();
        fire(Change);
    });
}

// For example, Min 10 and Max 0 give a Qt range of 0 to 10, shown and operated in reverse.
void ScrollBar::applyRange() {
    QScrollBar* b = bar(widget());
    const QSignalBlocker block(b);
    // Min may exceed Max: the values then run the other way along the bar.
    b->setRange(std::min(min_, max_), std::max(min_, max_));
    b->setInvertedAppearance(min_ > max_);
    b->setInvertedControls(min_ > max_);
}

int ScrollBar::Min() const {
    return min_;
}
int ScrollBar::Max() const {
    return max_;
}
void ScrollBar::setMin(int value) {
    min_ = value;
    applyRange();
}
void ScrollBar::setMax(int value) {
    max_ = value;
    applyRange();
}
int ScrollBar::SmallChange() const {
    return bar(widget())->singleStep();
}
int ScrollBar::LargeChange() const {
    return bar(widget())->pageStep();
}
void ScrollBar::setSmallChange(int value) {
    bar(widget())->setSingleStep(value);
}
void ScrollBar::setLargeChange(int value) {
    bar(widget())->setPageStep(value);
}
int ScrollBar::Value() const {
    return bar(widget())->value();
}

// A value outside the range returns false. The current value returns true without events.
bool ScrollBar::apply(int value, bool fireEvents) {
    if (value < std::min(min_, max_) || value > std::max(min_, max_)) {
        return false;
    }
    if (value == Value()) {
        return true;
    }
    {
        const QSignalBlocker block(widget());
        bar(widget())->setValue(value);
    }
    valueChanged();
    if (fireEvents) {
        fire(Change);
    }
    return true;
}

bool ScrollBar::set(int value) {
    return apply(value, true);
}
bool ScrollBar::setSilently(int value) {
    return apply(value, false);
}

// The user can only move the bar within its range. For example, 15 on a 0 to 10 bar lands on 10.
void ScrollBar::userSet(int value) {
    if (userCanAct("move")) {
        apply(std::clamp(value, std::min(min_, max_), std::max(min_, max_)), true);
    }
}

// Two arrow buttons stacked in an empty widget. The value lives in value_, not in any Qt widget.
UpDown::UpDown() : Control(new QWidget, vbButtonFace) {
    auto* layout = new QVBoxLayout(widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* up = new QToolButton;
    auto* down = new QToolButton;
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up, down}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
    }
    // Up adds increment_ up to max_, and down subtracts it down to min_.
    QObject::connect(up, &QToolButton::clicked, widget(),
                     [this] { apply(std::min(value_ + increment_, max_), true); });
    QObject::connect(down, &QToolButton::clicked, widget(),
                     [this] { apply(std::max(value_ - increment_, min_), true); });
}

// The buddy text box shows the new value. It is set with events when this control fires its own,
// and silently otherwise.
bool UpDown::apply(int value, bool fireEvents) {
    if (value < std::min(min_, max_) || value > std::max(min_, max_)) {
        return false;
    }
    if (value == value_) {
        return true;
    }
    value_ = value;
    valueChanged();
    if (buddy_ != nullptr) {
        if (fireEvents) {
            buddy_->set(std::to_string(value));
        } else {
            buddy_->setSilently(std::to_string(value));
        }
    }
    if (fireEvents) {
        fire(Change);
    }
    return true;
}

bool UpDown::set(int value) {
    return apply(value, true);
}
bool UpDown::setSilently(int value) {
    return apply(value, false);
}

// A simulated press stops at the top of the range whatever order Min and Max have.
void UpDown::userUp() {
    if (userCanAct("click")) {
        apply(std::min(value_ + increment_, std::max(min_, max_)), true);
    }
}

void UpDown::userDown() {
    if (userCanAct("click")) {
        apply(std::max(value_ - increment_, std::min(min_, max_)), true);
    }
}

// ---- ListView ---------------------------------------------------------------------------------------

namespace {
QTreeWidget* tree(const ListView* view) {
    return static_cast<QTreeWidget*>(view->widget());
}

/// Gives column `column` (0-based) the asked width, or the width its header text needs when that is
/// more: a cut header ("需风量Qreq(m…") hides the unit of the numbers below it.
void fitColumn(QTreeWidget* t, int column, int twips) {
    t->setColumnWidth(column, std::max(px(twips), t->header()->sectionSizeHint(column)));
}

// Tracks whether a mouse button is down in the list, so the current-row change that a click causes
// is not reported twice.
class ViewportWatch : public QObject {
public:
    ViewportWatch(bool* mouseDown, QObject* parent) : QObject(parent), mouseDown_(mouseDown) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            *mouseDown_ = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            *mouseDown_ = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool* mouseDown_;
};

// A cell whose shown text is bounded keeps its whole text beside it.
void setCell(QTreeWidgetItem* item, int column, const std::string& text) {
    QString shown = QString::fromStdString(text);
    if (std::optional<QString> bounded = BoundedLines(shown)) {
        item->setData(column, Qt::UserRole, QByteArray::fromStdString(text));
        shown = std::move(*bounded);
    } else if (item->data(column, Qt::UserRole).isValid()) {
        item->setData(column, Qt::UserRole, QVariant());
    }
    item->setText(column, shown);
}

// Prefers the stored whole text, so the script reads what it set even when the cell shows it cut.
std::string cellText(const QTreeWidgetItem* item, int column) {
    const QVariant whole = item->data(column, Qt::UserRole);
    return whole.isValid() ? whole.toByteArray().toStdString() : item->text(column).toStdString();
}
} // namespace

std::string ListItem::Text() const {
    return cellText(item_, 0);
}
// Bumping revision_ and sending the notice when the scope ends tell the results that depend on the
// rows. Signals are blocked, so no ItemClick fires.
void ListItem::setText(const std::string& text) {
    ++owner_->revision_;
    const NoticeOnExit notice{*owner_};
    const QSignalBlocker block(item_->treeWidget());
    setCell(item_, 0, text);
}

// SubItems(i) is column i, counting from 0 for the item's own text. An index below 1 reads "".
std::string ListItem::SubItems(int i) const {
    return i >= 1 ? cellText(item_, i) : std::string();
}

void ListItem::setSubItems(int i, const std::string& text) {
    if (i < 1) {
        scripted::fault("ListItem.SubItems: no cell " + std::to_string(i));
        return;
    }
    ++owner_->revision_;
    const NoticeOnExit notice{*owner_};
    const QSignalBlocker block(item_->treeWidget());
    setCell(item_, i, text);
}

// 1-based, and 0 for the detached row that lies in no list.
int ListItem::Index() const {
    return owner_->indexOf(item_);
}
bool ListItem::Selected() const {
    return item_->isSelected();
}

// Index() > 0 excludes the detached row. Deselecting is ignored.
void ListItem::setSelected(bool selected) {
    // A list with rows keeps one selected: only selecting means something.
    if (selected && Index() > 0) {
        owner_->select(Index());
    }
}

// A row without its own colour reports the window text colour.
Color ListItem::ForeColor() const {
    const QBrush brush = item_->foreground(0);
    if (brush.style() == Qt::NoBrush) {
        return vbWindowText;
    }
    const QColor c = brush.color();
    return RGB(c.red(), c.green(), c.blue());
}
void ListItem::setForeColor(Color color) {
    const QSignalBlocker block(item_->treeWidget());
    item_->setForeground(0, QBrush(toQColor(color, QPalette::Text)));
}

// index_ is 1-based, while Qt's columns start at 0.
std::string ColumnHeader::Text() const {
    return tree(owner_)->headerItem()->text(index_ - 1).toStdString();
}
void ColumnHeader::setText(const std::string& text) {
    tree(owner_)->headerItem()->setText(index_ - 1, QString::fromStdString(text));
    fitColumn(tree(owner_), index_ - 1, width_);
}
int ColumnHeader::Width() const {
    return width_;
}
void ColumnHeader::setWidth(int twips) {
    width_ = twips;
    fitColumn(tree(owner_), index_ - 1, twips);
}

// The first header names column 0, the item's own text. The header row is shown as soon as any
// column exists.
ColumnHeader& ColumnHeaders::Add(const std::string& text, int widthTwips) {
    QTreeWidget* t = tree(owner_);
    const int n = static_cast<int>(parts_.size());
    t->setColumnCount(n + 1);
    t->headerItem()->setText(n, QString::fromStdString(text));
    t->header()->setVisible(true);
    fitColumn(t, n, widthTwips);
    parts_.push_back(std::unique_ptr<ColumnHeader>(new ColumnHeader(owner_, n + 1, widthTwips)));
    return *parts_.back();
}

// Back to one unnamed, hidden column. The rows keep their cells.
void ColumnHeaders::Clear() {
    QTreeWidget* t = tree(owner_);
    parts_.clear();
    t->setColumnCount(1);
    t->headerItem()->setText(0, QString());
    t->header()->setVisible(false);
}

// Positions are 1-based, and Count()+1 appends. A position out of range faults and returns the
// detached row. The first row added to an empty list is selected, so the list always has a
// selection once it has rows.
ListItem& ListItems::Insert(int index, const std::string& text) {
    QTreeWidget* t = tree(owner_);
    if (index < 1 || index > Count() + 1) {
        scripted::fault("ListItems.Add: no position " + std::to_string(index));
        return detached();
    }
    ++owner_->revision_;
    const NoticeOnExit notice{*owner_};
    const bool wasEmpty = items_.empty();
    auto* row = new QTreeWidgetItem;
    setCell(row, 0, text);
    {
        const QSignalBlocker block(t);
        t->insertTopLevelItem(index - 1, row);
    }
    // items_ always mirrors the order of the tree's top-level rows, so Index i and items_[i-1]
    // agree.
    items_.insert(items_.begin() + (index - 1), std::unique_ptr<ListItem>(new ListItem(owner_, row)));
    if (wasEmpty) {
        owner_->select(1);
    }
    return *items_[static_cast<std::size_t>(index - 1)];
}

ListItem& ListItems::Add(const std::string& text) {
    return Insert(Count() + 1, text);
}

int ListItems::Count() const {
    return static_cast<int>(items_.size());
}

// A missing row faults and hands back the detached row, so the statement continues without
// changing any real row.
ListItem& ListItems::operator()(int i) {
    if (i >= 1 && i <= Count()) {
        return *items_[static_cast<std::size_t>(i - 1)];
    }
    scripted::fault("ListItems: no row " + std::to_string(i) + " of " + std::to_string(Count()));
    return detached();
}

// One spare item is shared by every list. It is emptied on each call, so no earlier write shows
// through.
ListItem& ListItems::detached() {
    // A row in no list, so that a statement on a missing row changes nothing.
    static QTreeWidgetItem* const spare = new QTreeWidgetItem;
    for (int c = 0; c < std::max(1, spare->columnCount()); ++c) {
        setCell(spare, c, std::string());
    }
    nowhere_.reset(new ListItem(owner_, spare));
    return *nowhere_;
}

// If the removed row was selected, or nothing is selected now, the row taking its place is
// selected, or the new last row. For example, removing row 3, which was selected, from 3 rows
// selects row 2.
void ListItems::Remove(int i) {
    if (i < 1 || i > Count()) {
        scripted::fault("ListItems.Remove: no row " + std::to_string(i));
        return;
    }
    ++owner_->revision_;
    const NoticeOnExit notice{*owner_};
    QTreeWidget* t = tree(owner_);
    const int selected = owner_->SelectedIndex();
    {
        const QSignalBlocker block(t);
        delete t->takeTopLevelItem(i - 1);
    }
    items_.erase(items_.begin() + (i - 1));
    if (!items_.empty() && (selected == i || owner_->SelectedIndex() == 0)) {
        owner_->select(std::min(i, Count()));
    }
}

// Nothing stays selected. The next row added selects itself again.
void ListItems::Clear() {
    ++owner_->revision_;
    const NoticeOnExit notice{*owner_};
    QTreeWidget* t = tree(owner_);
    const QSignalBlocker block(t);
    t->clear();
    items_.clear();
}

ListView::ListView() : Control(new QTreeWidget, vbWindowBackground), ColumnHeaders(this), ListItems(this) {
    QTreeWidget* t = tree(this);
    t->setRootIsDecorated(false);
    t->setItemsExpandable(false);
    t->setUniformRowHeights(true);
    t->setAllColumnsShowFocus(true);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSortingEnabled(false);
    t->header()->setStretchLastSection(false);
    t->header()->setSectionsMovable(false);
    t->setColumnCount(1);
    t->headerItem()->setText(0, QString());
    t->header()->setVisible(false);
    // The filter is a child of the tree, and it sets mouseDown_ on presses and clears it on
    // releases.
    t->viewport()->installEventFilter(new ViewportWatch(&mouseDown_, t));
    // Code changes block the signals, so what arrives here is the user's: a click, or the arrow keys.
    QObject::connect(t, &QTreeWidget::itemClicked, t,
                     [this](QTreeWidgetItem* item) { fireItemClick(indexOf(item)); });
    // Changes of the current row while no button is down come from the arrow keys, and each
    // reports ItemClick. A click reports through itemClicked instead.
    QObject::connect(t, &QTreeWidget::currentItemChanged, t, [this](QTreeWidgetItem* item) {
        if (!mouseDown_ && item != nullptr) {
            fireItemClick(indexOf(item));
        }
    });
}

// The rows are dropped with signals blocked, so tearing down the tree fires no ItemClick.
ListView::~ListView() {
    QTreeWidget* t = tree(this);
    if (t != nullptr) {
        const QSignalBlocker block(t);
        ListItems.items_.clear();
        t->clear();
    }
}

// A row not in the tree gives -1 from Qt, so the result is 0.
int ListView::indexOf(const QTreeWidgetItem* item) const {
    return tree(this)->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) + 1;
}

ListItem* ListView::SelectedItem() {
    const int i = SelectedIndex();
    return i > 0 ? &ListItems(i) : nullptr;
}

// 0 means nothing is selected.
int ListView::SelectedIndex() const {
    const auto selected = tree(this)->selectedItems();
    return selected.isEmpty() ? 0 : indexOf(selected.first());
}

// Selects and shows one row with signals blocked, so it fires no ItemClick. Returns false for a
// row out of range.
bool ListView::select(int i) {
    QTreeWidget* t = tree(this);
    if (i < 1 || i > ListItems.Count()) {
        return false;
    }
    const QSignalBlocker block(t);
    QTreeWidgetItem* row = t->topLevelItem(i - 1);
    t->setCurrentItem(row);
    t->clearSelection();
    row->setSelected(true);
    t->scrollToItem(row);
    return true;
}

void ListView::setGridLines(bool gridLines) {
    // Once a style sheet draws the rows, the selected row of a window that is not active would get white
    // text on a pale highlight; the selection is given readable colours of its own.
    tree(this)->setStyleSheet(gridLines ? QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; }"
                                                         "QTreeView::item:selected { background: #cce8ff; "
                                                         "color: black; }")
                                        : QString());
}

// An index out of range fires nothing.
void ListView::fireItemClick(int i) {
    if (i >= 1 && i <= ListItems.Count()) {
        fireEvent(ItemClick, ListItems(i));
    }
}

// The row is selected first, so the ItemClick handler sees it as SelectedItem.
void ListView::userItemClick(int i) {
    if (!userCanAct("click")) {
        return;
    }
    if (!select(i)) {
        scripted::fault("a user cannot click row " + std::to_string(i) + " of a list view");
        return;
    }
    fireItemClick(i);
}

// ---- TabStrip, MultiPage ----------------------------------------------------------------------------

namespace {
QTabBar* tabbar(const TabStrip* strip) {
    return static_cast<VbTabStrip*>(strip->widget())->bar;
}
} // namespace

// index_ is 1-based, while Qt's tabs start at 0.
std::string Tab::Caption() const {
    return tabbar(owner_)->tabText(index_ - 1).toStdString();
}
void Tab::setCaption(const std::string& caption) {
    tabbar(owner_)->setTabText(index_ - 1, QString::fromStdString(caption));
}

// Adding the first tab makes it current in Qt. The blocker keeps that from firing Click.
Tab& Tabs::Add(const std::string& caption) {
    QTabBar* bar = tabbar(owner_);
    const QSignalBlocker block(bar);
    bar->addTab(QString::fromStdString(caption));
    parts_.push_back(std::unique_ptr<Tab>(new Tab(owner_, static_cast<int>(parts_.size()) + 1)));
    return *parts_.back();
}

void Tabs::Clear() {
    QTabBar* bar = tabbar(owner_);
    const QSignalBlocker block(bar);
    while (bar->count() > 0) {
        bar->removeTab(0);
    }
    parts_.clear();
}

// The tabs keep their natural widths and never scroll. setDrawBase draws the line under the row of
// tabs.
TabStrip::TabStrip() : Control(new VbTabStrip, vbButtonFace), Tabs(this) {
    QTabBar* bar = tabbar(this);
    bar->setExpanding(false);
    bar->setUsesScrollButtons(false);
    bar->setDrawBase(true);
    // Code changes block the bar, so only the user's change of tab reaches this.
    QObject::connect(bar, &QTabBar::currentChanged, bar, [this] { clicked(); });
    // A click on the selected tab changes nothing in Qt, but it is a click all the same.
    QObject::connect(bar, &QTabBar::tabBarClicked, bar, [this, bar](int index) {
        if (index >= 0 && index == bar->currentIndex()) {
            clicked();
        }
    });
}

TabStrip::~TabStrip() = default;

// With no tabs, Qt's index -1 gives 0.
int TabStrip::SelectedIndex() const {
    return tabbar(this)->currentIndex() + 1;
}

bool TabStrip::setSilently(int index) {
    if (index < 1 || index > Tabs.Count()) {
        return false;
    }
    const QSignalBlocker block(tabbar(this));
    tabbar(this)->setCurrentIndex(index - 1);
    return true;
}

// Choosing the selected tab again fires nothing and reports success only when some tab is
// selected.
bool TabStrip::set(int index) {
    if (index == SelectedIndex()) {
        return index >= 1;
    }
    if (!setSilently(index)) {
        return false;
    }
    fire(Click);
    return true;
}

// Clicking the selected tab still fires Click, as the tabBarClicked handler does for the mouse.
void TabStrip::userClick(int i) {
    if (!userCanAct("click")) {
        return;
    }
    if (!setSilently(i)) {
        scripted::fault("a user cannot click tab " + std::to_string(i));
        return;
    }
    clicked();
}

// A page that computes when shown computes because the engineer asked for it, as a button's does.
void TabStrip::clicked() {
    // With no button and no single box, every box of this window that the handler reads counts,
    // while other windows' boxes do not. The read is recorded with an empty caption.
    const CalculationScope calculating(widget()->window(), nullptr, nullptr);
    fire(Click);
}

std::string Page::Caption() const {
    auto* tabs = static_cast<QTabWidget*>(owner_->widget());
    return tabs->tabText(tabs->indexOf(widget_)).toStdString();
}

void Page::setCaption(const std::string& caption) {
    auto* tabs = static_cast<QTabWidget*>(owner_->widget());
    tabs->setTabText(tabs->indexOf(widget_), QString::fromStdString(caption));
}

// Only user changes arrive here. Code changes block the signal.
MultiPage::MultiPage() : Control(new QTabWidget, vbButtonFace) {
    auto* tabs = static_cast<QTabWidget*>(widget());
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this] { fire(Change); });
}

// Pages are numbered from 0, and adding one fires no Change.
Page& MultiPage::AddPage(const std::string& caption) {
    auto* tabs = static_cast<QTabWidget*>(widget());
    const QSignalBlocker block(tabs);
    auto* page = new QWidget;
    tabs->addTab(page, QString::fromStdString(caption));
    pages_.push_back(std::unique_ptr<Page>(new Page(this, page, static_cast<int>(pages_.size()))));
    return *pages_.back();
}

// Pages are numbered from 0. at() checks the index instead of reading past the end.
Page& MultiPage::Pages(int i) {
    return *pages_.at(static_cast<std::size_t>(i));
}
// 0-based, and -1 with no pages.
int MultiPage::Value() const {
    return static_cast<QTabWidget*>(widget())->currentIndex();
}

bool MultiPage::setSilently(int index) {
    if (index < 0 || index >= PageCount()) {
        return false;
    }
    const QSignalBlocker block(widget());
    static_cast<QTabWidget*>(widget())->setCurrentIndex(index);
    return true;
}

// The current page returns true without firing Change.
bool MultiPage::set(int index) {
    if (index == Value()) {
        return true;
    }
    if (!setSilently(index)) {
        return false;
    }
    fire(Change);
    return true;
}

// A page out of range faults. Otherwise the click fires Change only if the page changes.
void MultiPage::userClick(int index) {
    if (!userCanAct("click")) {
        return;
    }
    if (index < 0 || index >= PageCount()) {
        scripted::fault("a user cannot click page " + std::to_string(index));
        return;
    }
    set(index);
}

// ---- ActionItem ------------------------------------------------------------------------------------

// A menu entry not yet created has no action: it shows nothing and ignores what is set.
std::string ActionItem::Caption() const {
    return action_ ? action_->text().toStdString() : std::string();
}
void ActionItem::setCaption(const std::string& caption) {
    if (action_) {
        action_->setText(QString::fromStdString(caption));
    }
}
bool ActionItem::Enabled() const {
    return action_ && action_->isEnabled();
}
void ActionItem::setEnabled(bool enabled) {
    if (action_) {
        action_->setEnabled(enabled);
    }
}
bool ActionItem::Visible() const {
    return action_ && action_->isVisible();
}
void ActionItem::setVisible(bool visible) {
    if (action_) {
        action_->setVisible(visible);
    }
}

// ---- StatusBar, Toolbar -----------------------------------------------------------------------------

std::string Panel::Text() const {
    return text_;
}

// The text is always stored. It is shown only by a Text panel, so a date or time panel keeps it
// for when it changes back.
void Panel::setText(const std::string& text) {
    text_ = text;
    if (style_ == Style::Text) {
        static_cast<QLabel*>(label_)->setText(QString::fromStdString(text));
    }
}

// Date and time panels show the moment of the call, for example "2024-03-05" and "14:07". The
// status bar's timer calls this again every second.
void Panel::setStyle(Style style) {
    style_ = style;
    auto* label = static_cast<QLabel*>(label_);
    if (style == Style::Date) {
        label->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    } else if (style == Style::Time) {
        label->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    } else {
        label->setText(QString::fromStdString(text_));
    }
}

// A positive width fixes the panel's size. Zero or less lets it stretch to share the bar's free
// space.
void Panel::setWidth(int twips) {
    auto* layout = static_cast<QHBoxLayout*>(label_->parentWidget()->layout());
    if (twips > 0) {
        label_->setFixedWidth(px(twips));
        layout->setStretchFactor(label_, 0);
    } else {
        label_->setMinimumWidth(0);
        label_->setMaximumWidth(QWIDGETSIZE_MAX);
        layout->setStretchFactor(label_, 1);
    }
}

// The edge name is read when the window docks its bars along its sides.
DockedBar::DockedBar(QWidget* widget, const char* edge) : Control(widget, vbButtonFace) {
    widget->setProperty(kDockProperty, QString::fromLatin1(edge));
}

// Asks the window to lay its docked bars out again. A bar not placed yet does nothing.
void DockedBar::dock() {
    if (widget()->parentWidget() != nullptr) {
        FormWindow::dockChildren(widget()->parentWidget());
    }
}

// The timer belongs to the bar's widget and refreshes the date and time panels once a second.
StatusBar::StatusBar() : DockedBar(new QWidget, "bottom") {
    auto* layout = new QHBoxLayout(widget());
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    auto* timer = new QTimer(widget());
    timer->setInterval(1000);
    QObject::connect(timer, &QTimer::timeout, widget(), [this] { tick(); });
    timer->start();
    timer_ = timer;
}

StatusBar::~StatusBar() = default;

// The text is set before the style, so a Text panel shows it and other panels keep it for later.
Panel& StatusBar::AddPanel(const std::string& text, Panel::Style style, int widthTwips) {
    auto* label = new QLabel;
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    static_cast<QHBoxLayout*>(widget()->layout())->addWidget(label, widthTwips > 0 ? 0 : 1);
    panels_.push_back(std::unique_ptr<Panel>(new Panel(label)));
    Panel& panel = *panels_.back();
    panel.setText(text);
    panel.setStyle(style);
    panel.setWidth(widthTwips);
    return panel;
}

// Panels are numbered from 1, and at() checks the index.
Panel& StatusBar::Panels(int i) {
    return *panels_.at(static_cast<std::size_t>(i - 1));
}

void StatusBar::tick() {
    for (auto& panel : panels_) {
        if (panel->style_ != Panel::Style::Text) {
            panel->setStyle(panel->style_);
        }
    }
}

// The QAction belongs to the toolbar, and this object only refers to it.
ToolbarButton::ToolbarButton(QAction* action, std::string key, int index)
    : key_(std::move(key)), index_(index) {
    action_ = action;
}

bool ToolbarButton::Value() const {
    return action_->isChecked();
}
// Setting the state from code fires no ButtonClick.
void ToolbarButton::setValue(bool pressed) {
    const QSignalBlocker block(action_);
    action_->setChecked(pressed);
}
void ToolbarButton::setToolTipText(const std::string& text) {
    action_->setToolTip(QString::fromStdString(text));
}

// A file that fails to load leaves the icon unchanged and returns false.
bool ToolbarButton::setImage(const std::string& path) {
    QPixmap pixmap;
    if (!pixmap.load(qs(path))) {
        return false;
    }
    action_->setIcon(QIcon(pixmap));
    return true;
}

// The bar stays fixed at its edge, with captions under the icons.
Toolbar::Toolbar() : DockedBar(new QToolBar, "top") {
    auto* bar = static_cast<QToolBar*>(widget());
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

Toolbar::~Toolbar() = default;

// Separators get an entry and an index too, so Buttons(i) counts them.
ToolbarButton& Toolbar::AddButton(const std::string& key, const std::string& caption,
                                  ToolbarButton::Style style) {
    auto* bar = static_cast<QToolBar*>(widget());
    QAction* action = style == ToolbarButton::Style::Separator
                          ? bar->addSeparator()
                          : bar->addAction(QString::fromStdString(caption));
    action->setCheckable(style == ToolbarButton::Style::Check);
    buttons_.push_back(std::unique_ptr<ToolbarButton>(
        new ToolbarButton(action, key, static_cast<int>(buttons_.size()) + 1)));
    ToolbarButton* button = buttons_.back().get();
    // triggered comes from a click on the bar or the action's shortcut. Either way ButtonClick
    // fires.
    QObject::connect(action, &QAction::triggered, bar, [this, button] { clicked(*button); });
    return *button;
}

ToolbarButton& Toolbar::Buttons(int i) {
    return *buttons_.at(static_cast<std::size_t>(i - 1));
}

// Returns the first button with that key, or nullptr.
ToolbarButton* Toolbar::Button(const std::string& key) {
    for (auto& b : buttons_) {
        if (b->key_ == key) {
            return b.get();
        }
    }
    return nullptr;
}

void Toolbar::clicked(ToolbarButton& button) {
    fireEvent(ButtonClick, button);
}

// A check button changes state before ButtonClick, so the handler sees the new state.
void Toolbar::userClick(const std::string& key) {
    if (!userCanAct("click")) {
        return;
    }
    ToolbarButton* button = Button(key);
    if (button == nullptr || !button->Enabled() || !button->Visible()) {
        scripted::fault("a user cannot click the tool-bar button \"" + key + "\"");
        return;
    }
    if (button->action_->isCheckable()) {
        button->setValue(!button->Value());
    }
    clicked(*button);
}

// ---- Menu -------------------------------------------------------------------------------------------

Menu::Menu() = default;

// A menu of the bar is deleted together with its own menu action. An entry deletes its action and
// any submenu it grew.
Menu::~Menu() {
    if (menu_ && parent_ == nullptr) {
        delete menu_.data();
    } else if (action_) {
        delete action_.data();
        if (menu_) {
            delete menu_.data();
        }
    }
}

// A menu of the bar has no parent. Its action is the menu's own action.
void Menu::create(Form& form, const std::string& caption) {
    QMenuBar* bar = static_cast<FormWindow*>(form.window())->menuBar();
    menu_ = bar->addMenu(QString::fromStdString(caption));
    action_ = menu_->menuAction();
    parent_ = nullptr;
    // A menu of the bar fires Click as it opens, so that its entries can be set up.
    QObject::connect(menu_.data(), &QMenu::aboutToShow, menu_.data(), [this] { fireEvent(Click); });
}

// "-" makes a separator, which has no Click.
void Menu::create(Menu& parent, const std::string& caption) {
    parent_ = &parent;
    QMenu* owner = parent.submenu();
    if (caption == "-") {
        action_ = owner->addSeparator();
        return;
    }
    action_ = owner->addAction(QString::fromStdString(caption));
    QObject::connect(action_.data(), &QAction::triggered, action_.data(), [this] { fireEvent(Click); });
}

// The submenu is created the first time an entry is added under this one, turning its action into
// a submenu.
QMenu* Menu::submenu() {
    if (!menu_) {
        menu_ = new QMenu;
        action_->setMenu(menu_.data());
        QObject::connect(menu_.data(), &QMenu::aboutToShow, menu_.data(), [this] { fireEvent(Click); });
    }
    return menu_;
}

bool Menu::Checked() const {
    return action_ && action_->isChecked();
}
// Checking an entry makes it checkable first. The blocker keeps the change from firing triggered.
void Menu::setChecked(bool checked) {
    if (action_) {
        const QSignalBlocker block(action_.data());
        action_->setCheckable(true);
        action_->setChecked(checked);
    }
}
// The keys are given as text, for example "Ctrl+S".
void Menu::setShortcut(const std::string& keys) {
    if (action_) {
        action_->setShortcut(QKeySequence(qs(keys)));
    }
}

// Every menu up the chain must be enabled and visible. Otherwise the fault names this entry.
void Menu::userClick() {
    for (const Menu* m = this; m != nullptr; m = m->parent_) {
        if (!m->Enabled() || !m->Visible()) {
            scripted::fault("a user cannot choose the menu entry \"" + Caption() + "\"");
            return;
        }
    }
    fireEvent(Click);
}

} // namespace platform
