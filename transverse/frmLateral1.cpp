// SPDX-License-Identifier: GPL-3.0-or-later
#include "transverse/frmLateral1.h"

#include "app/frmReq.h"
#include "app/change_hint.h"
#include "app/guarded.h"
#include "app/modPublic.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "transverse/lateral1.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace {

using app::guarded;
using platform::Forms;

} // namespace

frmLateral1::frmLateral1() : SupplyDuctView(".lt1") {
    platform::Layout::window(*this, "送风型半横向通风计算(双向交通)(测试)", 7400, 6400);
    buildControls();
    connectEvents();
}

// ---- Layout ----

void frmLateral1::buildControls() {
    using platform::Layout;
    const platform::Layout::Column rows{
        .left = 120, .labelWidth = 3030, .boxWidth = 1500, .pitch = 390, .boxHeight = 315, .labelDrop = 40};
    // The "..." button comes right after the loss it fills, for Tab as on the window.
    const int afterLoss = layout_.column(*this, rows, 120,
                                         {{"计算行车速度vt(km/h):", &txtv_t},
                                          {"需风量Qreq(m^3/s):", &txtQQ_req},
                                          {"风道断面积Ab(m^2):", &txtAA_b},
                                          {"风道当量直径Db(m):", &txtDD_b},
                                          {"风道沿程摩阻系数λb::", &txtZetab},
                                          {"每单位长度的送风量qb(m^3/s/m):", &txtq_b},
                                          {"送风道始端风速vb(m/s):", &txtv_b},
                                          {"送风道始端动压Pb(Pa):", &txtp_b},
                                          {"送风道风压损失系数kb:", &txtk_b},
                                          {"送风道静压差Pbi-Pb0(Pa):", &txtpbi_pb0},
                                          {"送风道所需末端压力Pbo-Pro(Pa):", &txtpb0_pr0},
                                          {"隧道风压Prc-Pr(x)(Pa):", &txtprc_prx},
                                          {"连接风道损失Pd(Pa):", &txtp_d}});
    Layout::buttonInBox(*this, txtp_d, cmdCalculatePd, "...");
    layout_.column(*this, rows, afterLoss, {{"送风机所需全压力Ptot(Pa):", &txtp_tot}});

    Layout::buttonColumn(*this, 5000, 240, 1500, 450, 150,
                         {{&cmdCalculatePtot3, "计算"}, {&cmdClose, "关闭"}});
    lblTip.place(*this, 5000, 1500, 2250, 3600);
    lblTip.setWordWrap(true);
    lblTip.setForeColor(platform::vbRed);

    Layout::inputs({&txtv_t, &txtQQ_req, &txtAA_b, &txtDD_b, &txtZetab});
    // The speed and the demand are the project's, shown as the calculation takes them: no box of this
    // window sets them.
    txtv_t.setEnabled(false);
    txtQQ_req.setEnabled(false);
    // What the calculation writes takes no typing: the next calculation would put its own figure back.
    for (platform::TextBox* box :
         {&txtq_b, &txtv_b, &txtp_b, &txtk_b, &txtpbi_pb0, &txtpb0_pr0, &txtprc_prx, &txtp_tot}) {
        box->setLocked(true);
    }
}

void frmLateral1::connectEvents() {
    // A connecting duct of no loss is one of 0; a duct of no area, diameter or friction is none.
    platform::Layout::entries(
        {.numbers = {&txtp_d}, .aboveZero = {&txtAA_b, &txtDD_b, &txtZetab}, .zeroOrAbove = {&txtp_d}});
    platform::Connect(cmdCalculatePtot3.Click, this, &frmLateral1::cmdCalculatePtot3_Click);
    platform::Connect(cmdCalculatePd.Click, this, &frmLateral1::cmdCalculatePd_Click);
    platform::Connect(cmdClose.Click, this, &frmLateral1::cmdClose_Click);
    results_.setSteps(
        {{"计算", {&txtq_b, &txtv_b, &txtp_b, &txtk_b, &txtpbi_pb0, &txtpb0_pr0, &txtprc_prx, &txtp_tot}}});
    results_.setHint(lblTip);
}

// ---- Lifecycle ----

void frmLateral1::UserForm_Initialize() {
    const app::OpeningNote opened = noteOpening();
    guarded(
        [] { modPublic::AA_r = Forms::instance<frmReq>().GetAA_r(modPublic::StartPile, &modPublic::DD_r); });
    guarded([this] { UpdateData(false); });
    guarded([this] { OpenFile(); });
    results_.opened();
}

// ---- Boxes and fields ----

void frmLateral1::UpdateData(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        // The calculation reads the boxes itself, as it checks them.
        return;
    }
    guarded([this] { txtQQ_req.set(transverse::SharedText(modPublic::QQ_req)); });
    guarded([this] { txtv_t.set(transverse::SharedText(modPublic::DesignSpeed)); });
    // The calculation says which input left a box empty.
    showSupplyResults();
}

// ---- The .lt1 file ----

void frmLateral1::OpenFile() {
    const app::CompanionBytes file = app::ReadCompanionOrTemplateBytes(".lt1");
    if (file.source == app::CompanionSource::None) {
        return;
    }
    const transverse::Lt1File f = transverse::ReadLt1Bytes(file.bytes);
    if (!f.Whole) {
        app::SayFileDamaged("送风型半横向通风文件", file.path);
    }
    transverse::PutTexts(inputBoxes(), f.Inputs);
    transverse::PutTexts(supplyResultBoxes(), f.Results);
    // Results beside a duct input that holds no value were not computed with it.
    if (const std::optional<std::string> refused = transverse::RefusedInput(ductInputs())) {
        results_.emptiedElsewhere(0, app::EmptiedHint(*refused));
    }
}

std::vector<transverse::NumberInput> frmLateral1::ductInputs() {
    return {{&txtAA_b, "风道断面积Ab", &AA_b},
            {&txtDD_b, "风道当量直径Db", &DD_b},
            {&txtZetab, "风道沿程摩阻系数λb", &modPublic::Lambda_b},
            {&txtp_d, "连接风道损失Pd", &p_d}};
}

std::array<platform::TextBox*, 3> frmLateral1::inputBoxes() {
    return {&txtAA_b, &txtDD_b, &txtZetab};
}

bool frmLateral1::SaveFile() {
    return saveSchemeFile(schemeFile(), "送风型半横向通风文件");
}

scheme::SchemeWriter frmLateral1::schemeFile() {
    // The file keeps the boxes as they stand, an emptied result blank.
    const platform::ResultSteps::Printing printing;
    transverse::Lt1File f;
    f.Inputs = transverse::TextsOf(inputBoxes());
    f.Results = transverse::TextsOf(supplyResultBoxes());
    return transverse::WriteLt1File(f);
}

// ---- Calculation ----

void frmLateral1::cmdCalculatePtot3_Click() {
    results_.run(0, "计算", [this] {
        // No duct is worked out from a box or a project value that holds none.
        std::optional<std::string> refused;
        guarded([&] {
            refused = transverse::ReadInputs(ductInputs());
            if (!refused) {
                refused = transverse::SharedRefusal(
                    {&modPublic::QQ_req, &modPublic::rho, &modPublic::DesignSpeed, &modPublic::DesignTraffic,
                     &modPublic::AA_m_Bidirection, &modPublic::StartPile, &modPublic::EndPile});
            }
        });
        if (refused) {
            platform::MsgBox(*refused, platform::vbOKOnly + platform::vbExclamation, "出错");
            return false;
        }
        calculate();
        return true;
    });
}

void frmLateral1::calculate() {
    frmReq& req = Forms::instance<frmReq>();
    transverse::OlderSupplyInput in;
    guarded([&] { in.L = req.GetTunnelLength(); });
    putSupplyInput(in);
    in.AA_r = modPublic::AA_r;
    in.DD_r = modPublic::DD_r;
    in.AA_m = modPublic::AA_m_Bidirection;
    in.N = modPublic::DesignTraffic;
    in.vt = modPublic::DesignSpeed;
    const transverse::OlderSupplyResult r = transverse::OlderSupplyDuct(in);
    takeSupplyResults(r);
    LL_b = r.LL_b;
    prc_prx = r.prc_prx;
    guarded([this] { UpdateData(false); });
    guarded([&] { reportNotComputed(in.L); });
}

void frmLateral1::reportNotComputed(double L) {
    bool failed = false;
    for (double v : {q_b, v_b, p_b, k_b, pbi_pb0, prc_prx, p_tot}) {
        failed = failed || !std::isfinite(v);
    }
    if (!failed) {
        return;
    }
    std::string names;
    auto need = [&names](double v, const char* name) {
        if (v == 0 || !std::isfinite(v)) {
            names += std::string("\r\n") + name;
        }
    };
    need(L, "隧道长度");
    need(AA_b, "风道断面积Ab");
    need(DD_b, "风道当量直径Db");
    need(modPublic::AA_r, "隧道断面积Ar");
    need(modPublic::DD_r, "隧道断面当量直径Dr");
    need(modPublic::DesignSpeed, "计算行车速度vt");
    platform::MsgBox("部分结果无法计算, 结果框留空. 请检查以下输入(不能为0):" + names, platform::vbOKOnly,
                     "出错");
}
