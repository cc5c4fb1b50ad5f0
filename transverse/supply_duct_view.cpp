// SPDX-License-Identifier: GPL-3.0-or-later
#include "transverse/supply_duct_view.h"

#include "app/companion_file.h"
#include "app/guarded.h"
#include "app/modPublic.h"
#include "app/stored_text.h"
#include "platform/close_box.h"
#include "platform/Forms.h"
#include "platform/scheme_file.h"
#include "platform/vb.h"
#include "jetfan/jet_balance.h"
#include "ventparam/frmCalculatePd.h"
#include "ventparam/frmVentParam.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

using app::guarded;
using platform::TextBox;

namespace transverse {

// txtp_d is not among these: the connecting duct's loss is an input (putSupplyInput reads p_d),
// filled by the engineer or by cmdCalculatePd_Click's calculator.
void SupplyDuctView::showSupplyResults() {
    ShowResults({{&txtq_b, q_b},
                 {&txtv_b, v_b},
                 {&txtp_b, p_b},
                 {&txtk_b, k_b},
                 {&txtpbi_pb0, pbi_pb0},
                 {&txtpb0_pr0, pb0_pr0},
                 {&txtprc_prx, prc_prx},
                 {&txtp_tot, p_tot}});
}

app::CompanionSource SupplyDuctView::openSchemeFile(scheme::SchemeReader& in) const {
    // Both paths are built from the same extension_, so the project's file and its template always
    // share the window's layout.
    return app::OpenCompanionOrTemplateFrom(in, app::ProjectCompanionPath(extension_),
                                            app::TemplateCompanionPath(extension_));
}

bool SupplyDuctView::saveSchemeFile(const scheme::SchemeWriter& file, const std::string& what) {
    const std::string path = app::ProjectCompanionPath(extension_);
    // An empty path stands for an unnamed project; companion_ is never asked to save then.
    if (path.empty()) {
        return false;
    }
    return companion_.save(file, path, what);
}

void SupplyDuctView::calculated() {
    // The keeper, not this view, holds what the next save writes.
    companion_.calculated();
}

app::OpeningNote SupplyDuctView::noteOpening() {
    // The lambda calls the virtual schemeFile only when the note is taken, after the derived
    // window's opening has filled its boxes.
    return app::OpeningNote(companion_, extension_, [this] { return schemeFile(); });
}

void SupplyDuctView::Form_QueryUnload(int& cancel, int unloadMode) {
    // The close button has saved already; only the close box can leave work unsaved.
    if (unloadMode != platform::vbFormControlMenu) {
        return;
    }
    // Starts true, so when the guarded body stops before its assignment the window closes without
    // asking.
    bool mayClose = true;
    guarded([&] {
        const std::string path = app::ProjectCompanionPath(extension_);
        const std::string bytes = schemeFile().Bytes();
        // keepsFile is asked first: when it holds, the engineer is not asked; otherwise
        // CloseBoxMayClose asks, with SaveFile as its save. The bytes are built once and given to
        // both.
        mayClose = companion_.keepsFile(path, bytes) ||
                   platform::CloseBoxMayClose(path, bytes, [this] { return SaveFile(); });
    });
    if (!mayClose) {
        // A non-zero cancel keeps the window open.
        cancel = 1;
    }
}

void SupplyDuctView::cmdCalculatePd_Click() {
    // The demand is passed as the box's text as it stands, and txtp_d as the box that receives the
    // computed loss.
    guarded([this] { frmCalculatePd::ShowFor(txtQQ_req.Text(), txtp_d, this); });
}

void SupplyDuctView::cmdClose_Click() {
    // SaveFile's false result is ignored: the unload below is tried whether or not anything was
    // written.
    guarded([this] { SaveFile(); });
    guarded([this] { platform::Forms::unload(*this); });
}

void SupplyDuctView::putSupplyInput(SupplyDuctInput& in) const {
    // Q, Lambda_b and rho are the project's published values; AA_b, DD_b and p_d are the fields as
    // last read from the boxes. No other member of `in` is set here.
    in.Q = modPublic::QQ_req;
    in.AA_b = AA_b;
    in.DD_b = DD_b;
    in.Lambda_b = modPublic::Lambda_b;
    in.p_d = p_d;
    in.rho = modPublic::rho;
}

void SupplyDuctView::takeSupplyResults(const SupplyDuctResult& r) {
    q_b = r.q_b;
    v_b = r.v_b;
    p_b = r.p_b;
    k_b = r.k_b;
    pbi_pb0 = r.pbi_pb0;
    pb0_pr0 = r.pb0_pr0;
    // prc_prx is not taken here and keeps whatever value it held.
    p_tot = r.p_tot;
}

std::string SharedText(const double& value) {
    // Any reason LackingOf gives for this one value yields the empty text instead of the number
    // held.
    return modPublic::LackingOf({&value}) ? std::string() : vb::CStr(value);
}

std::optional<std::string> RefusedInput(const std::vector<NumberInput>& inputs) {
    // The order of `inputs` decides which box is named: with the second and third both blank, only
    // the second is reported.
    for (const NumberInput& in : inputs) {
        if (const platform::Reading read = in.box->number(); !read) {
            return read.named(in.name);
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadInputs(const std::vector<NumberInput>& inputs) {
    if (const std::optional<std::string> refused = RefusedInput(inputs)) {
        return *refused + "，无法计算！";
    }
    std::vector<double> values;
    for (const NumberInput& in : inputs) {
        // Each box's number() is called a second time; the check above found every one holding a
        // value.
        values.push_back(*in.box->number());
    }
    // A refused press leaves every field, a shared one among them, as it was.
    auto value = values.begin();
    // values was filled in the same order as inputs, so the iterator pairs each field with its own
    // box.
    for (const NumberInput& in : inputs) {
        *in.field = *value++;
    }
    return std::nullopt;
}

std::optional<std::string> SharedRefusal(std::initializer_list<const double*> values, std::string* stillAir) {
    // Areas step 2 has not worked out yet from the traffic are worked out now, as step 2 would.
    if (std::find(values.begin(), values.end(), &modPublic::AA_m_Bidirection) != values.end()) {
        guarded([] { ventparam::TakeResistanceAreas(); });
    }
    // A still wind and a loss-free entrance are values: step 2's blank box is one of them, not a lack.
    const frmVentParam& step2 = platform::Forms::instance<frmVentParam>();
    // Each entry ties a published value to step 2's box and the name a blank is reported under.
    const std::tuple<const double*, const TextBox*, const char*> zeroAllowed[] = {
        {&modPublic::v_n, &step2.txtv_n, "隧道内自然风速vn"},
        {&modPublic::zeta_e, &step2.txtzeta_e, "隧道入口损失系数ζe"}};
    std::vector<jetfan::Step2Value> blanks;
    std::optional<std::string> refused;
    for (const double* value : values) {
        bool blank = false;
        for (const auto& [shared, box, name] : zeroAllowed) {
            // Looking at step 2's box text here is not a calculation's read of it.
            const platform::QuietReads looking;
            // Compares addresses, not values; an empty text or one of spaces and tabs only counts
            // as blank.
            if (value == shared && box->Text().find_first_not_of(" \t") == std::string::npos) {
                blanks.push_back({name, "", true});
                blank = true;
            }
        }
        // Only the first lacking value makes the refusal, but the loop goes on so every blank is
        // still collected: with v_n blank and rho lacking, blanks names v_n and refused names rho.
        if (!blank && !refused) {
            if (const std::optional<std::string> lacking = modPublic::LackingOf({value})) {
                refused = *lacking + "，无法计算！";
            }
        }
    }
    // Filled even when the calculation is refused.
    if (stillAir != nullptr) {
        *stillAir = jetfan::Step2BlanksTakenAsZero(blanks);
    }
    return refused;
}

void ShowResults(std::initializer_list<std::pair<TextBox*, double>> results) {
    for (auto [box, value] : results) {
        // Each box is set in its own guarded call; 3.1 shows as "3.10".
        guarded([&] { box->set(vb::Format(value, "0.00")); });
    }
}

std::array<TextBox*, 9> SupplyDuctView::supplyResultBoxes() {
    // txtp_d sits at index 7, before txtp_tot: that is the results entry ReadLt1Bytes exempts from
    // KeepStoredResult as an input.
    return {&txtq_b, &txtv_b, &txtp_b, &txtk_b, &txtpbi_pb0, &txtpb0_pr0, &txtprc_prx, &txtp_d, &txtp_tot};
}

void PutTexts(TextBox* const* boxes, const std::optional<std::string>* texts, std::size_t n) {
    // `boxes` and `texts` must both hold at least n entries; the array overload guarantees this
    // with one N.
    for (std::size_t i = 0; i < n; ++i) {
        app::SetStoredText(*boxes[i], texts[i]);
    }
}

} // namespace transverse
