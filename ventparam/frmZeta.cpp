// SPDX-License-Identifier: GPL-3.0-or-later
#include "ventparam/frmZeta.h"

#include "app/guarded.h"
#include "app/modPublic.h"
#include "platform/Forms.h"
#include "platform/number_domain.h"
#include "ventparam/dialog_value.h"
#include "platform/vb.h"

#include <string>
#include <vector>

using app::guarded;
using platform::TextBox;

namespace {

// Position i of this list is fitting type i. It selects frame i and the control-array boxes keyed
// i, and it is passed as ZetaInput::Type.
const char* const kTypeEntries[8] = {"圆形弯曲",
                                     "圆形折曲",
                                     "带翼型导流叶片矩形弯曲管段",
                                     "带薄圆形导流叶片矩形弯曲管段",
                                     "带翼型导流叶片圆形形弯曲管段",
                                     "入口损失",
                                     "出入口隔栅损失",
                                     "金属网筛损失"};
const char* const kFrameCaptions[8] = {"圆形弯曲",
                                       "圆形折曲",
                                       "带翼型导流叶片矩形弯曲管段",
                                       "带薄圆形导流叶片矩形弯曲管段",
                                       "带翼型导流叶片圆形形弯曲管段",
                                       "入口损失系数",
                                       "入口隔栅损失系数",
                                       "金属网筛损失系数"};
// These entries fill the vane lists of the two rectangular bends (2 and 3). The calculation's
// 1-based VaneType selects position VaneType-1.
const char* const kRectVaneTypes[3] = {"正常叶片数", "减少叶片数", "最少叶片数"};

// All eight frames share this rectangle, and only the selected type's frame is visible.
constexpr int kFrameLeft = 3360;
constexpr int kFrameTop = 360;
constexpr int kFrameWidth = 4260;
constexpr int kFrameHeight = 4500;
constexpr int kRowTop = 360;
constexpr int kRowPitch = 420;
constexpr int kLabelLeft = 150;
constexpr int kBoxLeft = 2600;
constexpr int kBoxWidth = 1500;

// Labels run from 150 up to 2600, so every frame's boxes line up at 2600 and are 1500 wide.
constexpr platform::Layout::Column kRows{.left = kLabelLeft,
                                         .labelWidth = kBoxLeft - kLabelLeft,
                                         .boxWidth = kBoxWidth,
                                         .labelHeight = platform::kBoxHeight};

// For example, row 0 is at 360 and row 5 is at 360 + 5 × 420 = 2460.
int rowTop(int row) {
    return kRowTop + row * kRowPitch;
}

/// A vane type's list runs under its caption, across the frame.
void placeVaneTypes(platform::ComboBox& list, platform::Frame& frame, int top) {
    list.setStyle(platform::ComboBox::DropdownList);
    // The list is inset by 150 on each side, giving a width of 4260 - 300 = 3960.
    list.place(frame, kLabelLeft, top, kFrameWidth - 2 * kLabelLeft, platform::kBoxHeight);
}

} // namespace

frmZeta::frmZeta() {
    buildControls();
    connectEvents();
}

void frmZeta::buildControls() {
    platform::Layout::window(*this, "局部损失系数计算", 7860, 6800);
    layout_.caption(*this, "管件类型:", 120, 90, 3000, platform::kBoxHeight);
    lstZetaType.place(*this, 120, kFrameTop, 3120, kFrameHeight);

    // The frames are keyed 0 to 7, matching the type list positions.
    for (int i = 0; i < 8; ++i) {
        platform::Layout::frame(frmZetaType.add(i), *this, kFrameCaptions[i], kFrameLeft, kFrameTop,
                                kFrameWidth, kFrameHeight);
    }
    layout_.column(frmZetaType(0), kRows, rowTop(0),
                   {{"管道当量直径D(m):", &txtD.add(0)},
                    {"内壁半径r(m):", &txtr.add(0)},
                    {"转角θ(°):", &txttheta.add(0)}});

    layout_.column(frmZetaType(1), kRows, rowTop(0), {{"转角θ(°):", &txttheta.add(1)}});

    for (int i : {2, 3}) {
        platform::Frame& rectangular = frmZetaType(i);
        // The vane-type row is only a caption at row 4. Its list sits at row 5 and the Reynolds
        // box at row 6.
        layout_.column(rectangular, kRows, rowTop(0),
                       {{"管道当量直径D(m):", &txtD.add(i)},
                        {"内壁半径r(m):", &txtr.add(i)},
                        {"转角θ(°):", &txttheta.add(i)},
                        {"叶片数目:", &txtVaneNum.add(i)},
                        {"叶片数类型:"}});
        placeVaneTypes(lstVaneType.add(i), rectangular, rowTop(5));
        layout_.column(rectangular, kRows, rowTop(6), {{"雷诺数Re(10^-5):", &txtRe.add(i)}});
    }

    platform::Frame& round = frmZetaType(4);
    // Rows 0 to 3 hold the diameter, t1, the vane count and the caption. The list is at row 4, Re
    // and the roughness at rows 5 and 6, and the bend options at row 7.
    layout_.column(round, kRows, rowTop(0),
                   {{"管道当量直径D(m):", &txtD.add(4)},
                    {"t1(m):", &txtt1},
                    {"叶片数目:", &txtVaneNum.add(4)},
                    {"叶片数类型:"}});
    placeVaneTypes(lstVaneType.add(4), round, rowTop(4));
    layout_.column(round, kRows, rowTop(5),
                   {{"雷诺数Re(10^-5):", &txtRe.add(4)}, {"平均壁面粗糙度(mm):", &txtDelta}});
    // Choosing the chamfered edge adds a third vane choice in optZhuanwan1_Click.
    platform::Layout::captioned(optZhuanwan1, round, "平滑转弯", kLabelLeft, rowTop(7), 1800);
    platform::Layout::captioned(optZhuanwan2, round, "转弯边缘削边", kLabelLeft + 1900, rowTop(7), 2000);

    platform::Layout::captioned(optRK1, frmZetaType(5), "直角锐缘", kLabelLeft, rowTop(0), 2400);
    platform::Layout::captioned(optRK2, frmZetaType(5), "圆缘,倒角", kLabelLeft, rowTop(1), 2400);

    platform::Layout::captioned(optGS1, frmZetaType(6), "入口", kLabelLeft, rowTop(0), 1800);
    platform::Layout::captioned(optGS2, frmZetaType(6), "出口", kLabelLeft + 1900, rowTop(0), 1800);
    layout_.column(frmZetaType(6), kRows, rowTop(1), {{"有效面积比(%):", &txtAreaRatio.add(6)}});

    layout_.column(frmZetaType(7), kRows, rowTop(0), {{"有效面积比(%):", &txtAreaRatio.add(7)}});
    // The keyed boxes are coloured here; txtt1 and txtDelta are handled by Layout::inputs.
    for (platform::ControlArray<TextBox>* boxes :
         {&txtD, &txtr, &txttheta, &txtVaneNum, &txtRe, &txtAreaRatio}) {
        for (auto& [i, box] : *boxes) {
            box->setBackColor(platform::kInputColor);
        }
    }
    platform::Layout::inputs({&txtt1, &txtDelta});

    // The value row starts at 360 + 4500 + 240 = 5100.
    const int bottom = kFrameTop + kFrameHeight + 240;
    layout_.column(
        *this, {.left = 120, .labelWidth = 1800, .boxWidth = kBoxWidth, .labelHeight = platform::kBoxHeight},
        bottom, {{"局部损失系数ζ:", &txtzeta}});
    platform::Layout::buttons(*this, 4200, bottom - 30, 1500, 360, 240,
                              {{&cmdCalculate, "计算"}, {&cmdOK, "OK"}});
    lblTableNote.place(*this, 120, bottom + 480, 7440, 600);
    lblTableNote.setWordWrap(true);
    lblTableNote.setForeColor(platform::vbRed);

    // The first option of each pair starts selected.
    optZhuanwan1.setSilently(true);
    optRK1.setSilently(true);
    optGS1.setSilently(true);
}

void frmZeta::connectEvents() {
    // A fitting has a size, a bend turns and has its vanes; a smooth wall has no roughness.
    std::vector<platform::Control*> aboveZero{&txtt1};
    // Every keyed box, plus t1, must be above zero, while the roughness may be zero.
    for (platform::ControlArray<TextBox>* boxes :
         {&txtD, &txtr, &txttheta, &txtVaneNum, &txtRe, &txtAreaRatio}) {
        for (auto& [i, box] : *boxes) {
            aboveZero.push_back(box.get());
        }
    }
    platform::Layout::entries({.aboveZero = aboveZero, .zeroOrAbove = {&txtDelta}});
    platform::Connect(lstZetaType.Click, this, &frmZeta::lstZetaType_Click);
    platform::Connect(optZhuanwan1.Click, this, &frmZeta::optZhuanwan1_Click);
    platform::Connect(optZhuanwan2.Click, this, &frmZeta::optZhuanwan2_Click);
    platform::Connect(txtt1.Change, this, &frmZeta::txtt1_Change);
    // Keyed events pass the key, so only the round airfoil bend's boxes re-run the vane
    // preselection.
    txtD.on(&TextBox::Change, [this](int i) { txtD_Change(i); });
    txtVaneNum.on(&TextBox::Change, [this](int i) { txtVaneNum_Change(i); });
    platform::Connect(cmdCalculate.Click, this, &frmZeta::cmdCalculate_Click);
    platform::Connect(cmdOK.Click, this, &frmZeta::cmdOK_Click);
}

void frmZeta::Form_Load() {
    platform::AddItems(lstZetaType, kTypeEntries);
    // The rectangular vane lists start at their first entry.
    for (int i : {2, 3}) {
        platform::AddItems(lstVaneType(i), kRectVaneTypes);
        lstVaneType(i).setListIndexSilently(0);
    }
    // The round bend's vane list is built before any frame is shown.
    optZhuanwan1_Click();
    for (auto& [i, frame] : frmZetaType) {
        frame->setVisible(false);
    }
    // The tables filled here are passed to LocalLossCoefficient, which names any table it lacks in
    // MissingTables.
    guarded([this] { modPublic::ReadTable("TabA02_3", ZetaTables.TabA02_3); });
    guarded([this] { modPublic::ReadTable("TabA02_4", ZetaTables.TabA02_4); });
    guarded([this] { modPublic::ReadTable("TabA02_6", ZetaTables.TabA02_6); });
    guarded([this] { modPublic::ReadTable("TabA05_2", ZetaTables.TabA05_2); });
    guarded([this] { modPublic::ReadTable("TabA05_3", ZetaTables.TabA05_3); });
    setWidth(7860);
    setHeight(6800);
    // The first type is selected without its event firing, then the handler is called directly so
    // its frame is shown.
    lstZetaType.setListIndexSilently(0);
    lstZetaType_Click();
}

void frmZeta::lstZetaType_Click() {
    for (auto& [i, frame] : frmZetaType) {
        frame->setVisible(false);
    }
    lblTableNote.setCaption("");
    const int type = lstZetaType.ListIndex();
    // A ListIndex with no frame, such as -1, leaves every frame hidden.
    if (frmZetaType.exists(type)) {
        // The frame is moved back to the shared rectangle before it is shown.
        frmZetaType(type).Move(kFrameLeft, kFrameTop);
        frmZetaType(type).setVisible(true);
    }
}

void frmZeta::optZhuanwan1_Click() {
    guarded([this] {
        platform::ComboBox& list = lstVaneType(4);
        // The count is preselected from a count, a diameter and a t1 that are all numbers; otherwise the
        // choice made stays, the reduced count until one is made.
        const platform::Reading n = platform::ReadNumber(txtVaneNum(4).Text(), platform::Domain::AboveZero);
        const platform::Reading d = platform::ReadNumber(txtD(4).Text(), platform::Domain::AboveZero);
        const platform::Reading t1 = platform::ReadNumber(txtt1.Text(), platform::Domain::AboveZero);
        // For example, with all three values unreadable and nothing chosen yet, the position is
        // -1.
        const int position =
            n && d && t1 ? ventparam::PreselectRoundBendVanes(*n, *d, *t1) : list.ListIndex();
        list.Clear();
        // The list is rebuilt with two entries, or three when the chamfered edge is chosen.
        list.AddItem("正常叶片数");
        list.AddItem("减少叶片数");
        if (optZhuanwan2.Value()) {
            list.AddItem("减少叶片数(从外壁拿掉第1,2个叶片)");
        }
        // A position outside the rebuilt list falls back to 1, the reduced count. For example, the
        // third entry followed by a switch to a smooth bend becomes 1.
        list.setListIndexSilently(position >= 0 && position < list.ListCount() ? position : 1);
    });
}

void frmZeta::optZhuanwan2_Click() {
    // Switching the edge option rebuilds the list, adding or removing the third entry.
    optZhuanwan1_Click();
}

void frmZeta::txtt1_Change() {
    // A change in t1 can change the preselected count.
    optZhuanwan1_Click();
}

void frmZeta::txtD_Change(int index) {
    // Only the round airfoil bend's diameter feeds the preselection.
    if (index == ventparam::kRoundBendAirfoilVanes) {
        optZhuanwan1_Click();
    }
}

void frmZeta::txtVaneNum_Change(int index) {
    if (index == ventparam::kRoundBendAirfoilVanes) {
        optZhuanwan1_Click();
    }
}

namespace {

/// A box of the fitting shown, named as the refusal names it, and the input it gives.
struct FittingBox {
    TextBox* box;
    const char* name;
    // This member pointer says which ZetaInput field the box's number is written to.
    double ventparam::ZetaInput::*input;
};

} // namespace

void frmZeta::cmdCalculate_Click() {
    guarded([this] {
        ventparam::ZetaInput in;
        const int type = lstZetaType.ListIndex();
        in.Type = type;
        // Only the boxes of the fitting shown: a box of another fitting is not this one's size.
        std::vector<FittingBox> boxes;
        const auto add = [&](platform::ControlArray<TextBox>& array, const char* name,
                             double ventparam::ZetaInput::*input) {
            // Only arrays that hold a box keyed by the shown type are read.
            if (array.exists(type)) {
                boxes.push_back({&array(type), name, input});
            }
        };
        add(txtD, "管道当量直径D", &ventparam::ZetaInput::D);
        add(txtr, "内壁半径r", &ventparam::ZetaInput::r);
        add(txttheta, "转角θ", &ventparam::ZetaInput::theta);
        // The round airfoil bend's vane count is not passed as an input; it only feeds the vane
        // list's preselection.
        if (type != ventparam::kRoundBendAirfoilVanes) {
            add(txtVaneNum, "叶片数目", &ventparam::ZetaInput::VaneNum);
        }
        add(txtRe, "雷诺数Re", &ventparam::ZetaInput::Re);
        add(txtAreaRatio, "有效面积比", &ventparam::ZetaInput::AreaRatio);
        // The roughness is read only for the round airfoil bend.
        if (type == ventparam::kRoundBendAirfoilVanes) {
            boxes.push_back({&txtDelta, "平均壁面粗糙度", &ventparam::ZetaInput::Delta});
        }
        for (const FittingBox& b : boxes) {
            const platform::Reading reading = b.box->number();
            // Boxes are checked in the order D, r, θ, vane count, Re, area ratio and roughness.
            // The first refused box empties ζ and names that box.
            if (!reading) {
                txtzeta.set("");
                lblTableNote.setCaption(reading.named(b.name) + "，局部损失系数无法计算。");
                return;
            }
            in.*b.input = *reading;
        }
        // The round bend's vane position and the three option states are passed whatever type is
        // shown.
        in.VanePosition = lstVaneType(ventparam::kRoundBendAirfoilVanes).ListIndex();
        in.EdgeChamfered = optZhuanwan2.Value();
        in.SharpEntrance = optRK1.Value();
        in.GrilleInlet = optGS1.Value();

        const ventparam::ZetaResult result = ventparam::LocalLossCoefficient(in, ZetaTables);
        // Only the rectangular bends' lists are updated to the vane type used; for example, a
        // VaneType of 2 selects position 1.
        if (type == ventparam::kRectBendAirfoilVanes || type == ventparam::kRectBendThinVanes) {
            // The list shows the vane-count type the coefficient was read for.
            lstVaneType(type).setListIndexSilently(result.VaneType - 1);
        }
        // ζ is shown with three decimals, even when some tables are missing.
        txtzeta.set(vb::Format(result.Zeta, "0.000"));

        std::string note;
        if (!result.MissingTables.empty()) {
            std::string keys;
            for (const std::string& key : result.MissingTables) {
                // Missing table names are joined with "、", so two names read as "A、B".
                keys += (keys.empty() ? "" : "、") + key;
            }
            note = "表文件中没有系数表" + keys + ", 查表值未能计入, 此系数不可作为设计依据。";
        }
        // With no missing tables, the note is emptied.
        lblTableNote.setCaption(note);
    });
}

void frmZeta::cmdOK_Click() {
    // OK only hides the window.
    Hide();
}

bool frmZeta::ShowFor(platform::TextBox& target, platform::Form* owner) {
    // ShowFor passes the ζ box as a member pointer together with the step-2 box that takes the
    // value.
    return ventparam::TakeDialogValue(&frmZeta::txtzeta, target, owner);
}
