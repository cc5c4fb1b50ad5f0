// SPDX-License-Identifier: GPL-3.0-or-later
// The "计算" of each scheme window and tool on the template project, through its window and through its
// engine on the same work. An engine line reads the main window's station lists once and looks areas and
// resistances up in them; what the window asks the main window for beyond that (section demands, traffic
// forces over the cut segments) it takes as the window found them: the ratio is what the window, its
// boxes and its lookups add.
#include "app/frmReq.h"
#include "app/modPublic.h"
#include "bench/bench_stage.h"
#include "bench/scheme_project.h"
#include "fire/fire_scheme.h"
#include "fire/frmFire.h"
#include "jetfan/frmJet.h"
#include "jetfan/jet_balance.h"
#include "jetfan/jet_helpers.h"
#include "jetfan/modPublic_jet.h"
#include "lighting/frmBrightness.h"
#include "lighting/zone_luminance.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "shaft/frmShaftAndJet.h"
#include "shaft/frmShaftEject.h"
#include "shaft/shaft_and_jet.h"
#include "shaft/shaft_eject.h"
#include "tools/axial_fan.h"
#include "tools/construction_vent.h"
#include "tools/frmAxialFanDesign.h"
#include "tools/frmConstructionVent.h"
#include "transverse/concentrate.h"
#include "transverse/frmConcentrate.h"
#include "transverse/frmLateral3.h"
#include "transverse/lateral.h"
#include "ventparam/duct_list.h"
#include "ventparam/frmVentParam.h"
#include "ventparam/resistance.h"
#include "ventparam/station_lookup.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using platform::Forms;
using scheme_project::openScheme;
using scheme_project::stationsOf;
using scheme_project::templateProject;

// Indices into step 2's next-step list, passed to openScheme as the scheme to open; index 4, the
// several-shafts window, is opened by scheme_project::severalShaftsSearch and has no constant
// here.
constexpr int kJetScheme = 0, kConcentrateScheme = 1, kEjectScheme = 2, kShaftJetScheme = 3,
              kLateralScheme = 5;
// Row of step 2's case list for two-way traffic: the concentrate benches click it, while the
// lateral benches set it selected through twoWayCase.
constexpr int kTwoWayCase = 1;

// `calculate` timed; then the message boxes it raised (0: it went through on the template) and `shown`,
// the result the window shows, which the engine line gives too.
void timed(benchmark::State& state, const std::function<void()>& calculate,
           const std::function<double()>& shown) {
    // The message-box log is cleared before any calculation runs, so the boxes counter below
    // counts only what this benchmark's timed calls raised.
    platform::msgbox::reset();
    platform::msgbox::setAutoAnswer(true);
    for (auto _ : state) {
        calculate();
    }
    // Read once after the loop, so it is a total over every iteration: a click that raises one box
    // each time, run 50 times, shows 50, and 0 means no iteration raised any.
    state.counters["boxes"] = static_cast<double>(platform::msgbox::log().size());
    // Read once after the loop, from whatever state the last iteration left in the window or the
    // engine.
    state.counters["result"] = shown();
}

// The window line: `prepare` once on the opened window, then `calculate` timed.
template <class W>
void throughWindow(benchmark::State& state, int scheme, const std::function<void(W&)>& prepare,
                   const std::function<void(W&)>& calculate, const std::function<double(W&)>& shown,
                   const std::function<void(frmVentParam&)>& before = {}) {
    // Each window line starts from a fresh template project, so its calculation sees the 300 and
    // 250 one-way demands set there.
    frmReq& req = templateProject();
    // Both prepare and the timed loop run inside the script while the window is open; openScheme
    // then leaves it by its back or close button, so that step is never timed.
    openScheme<W>(
        req, scheme,
        [&](W& w) {
            // Runs once, untimed, before the loop, for setup such as the concentrate bench's
            // opening pile.
            prepare(w);
            timed(
                state, [&] { calculate(w); }, [&] { return shown(w); });
        },
        before);
}

// Stretch resistance over the lists read once.
double resistance(const ventparam::IndexedStations& st, double a, double b, double q, int type, double z1,
                  double z2, double z3) {
    // The friction factor and the density come from modPublic at each call; the stretch type and
    // its three loss factors travel together as the last argument.
    return ventparam::GetYANCHENGDeltap_r_m(st, a, b, modPublic::lambda_r, modPublic::rho, q,
                                            {type, z1, z2, z3});
}

// ---- frmJet: pressure balance and fan count ----

void JetBalance_Window(benchmark::State& state) {
    // Nothing to prepare; the result compared with the engine line is the total pressure box, read
    // back as a number.
    throughWindow<frmJet>(
        state, kJetScheme, [](frmJet&) {}, [](frmJet& w) { w.cmdCalculateJet.userClick(); },
        [](frmJet& w) { return vb::Val(w.txttotaldeltap_j.Text()); });
}
BENCHMARK(JetBalance_Window)->Unit(benchmark::kMillisecond);

// One click in the window fills the step-2 and window boxes read below; from then on the engine
// line treats those as fixed and recomputes only the resistances, the losses, the required rise
// and the fan count from the station lists.
void JetBalance_Engine(benchmark::State& state) {
    frmReq& req = templateProject();
    double qreq = 0, dpt = 0, power = 0;
    std::vector<jetfan::LocalLossRow> losses;
    jetfan::FanRiseInputs fan;
    openScheme<frmJet>(req, kJetScheme, [&](frmJet& w) {
        // The click comes before the reads, so the boxes below hold what the window's own
        // calculation left in them.
        w.cmdCalculateJet.userClick();
        frmVentParam& step2 = Forms::instance<frmVentParam>();
        qreq = vb::Val(step2.txtQQ_req.Text());
        dpt = vb::Val(w.txtdeltap_t.Text());
        // Each local-loss row contributes its factor from the second column and the velocity at
        // the row's pile for the design-demand marker.
        for (int i = 1; i <= step2.lstzeta.ListItems.Count(); ++i) {
            platform::ListItem& item = step2.lstzeta.ListItems(i);
            losses.push_back(
                {vb::Val(item.SubItems(1)),
                 modPublic::GetStationVelocity(vb::Val(item.Text()), jetfan::kDesignDemandMarker)});
        }
        fan.vj = vb::Val(w.txtvj.Text());
        fan.Aj = vb::Val(w.txtAA_j.Text());
        fan.vr = vb::Val(step2.txtv_r.Text());
        fan.eta = vb::Val(w.txteta.Text());
        power = vb::Val(w.txtPower.Text());
    });
    // The station lists are read after the window has closed, once, outside the timed loop.
    const ventparam::IndexedStations st = stationsOf(req);
    const double start = modPublic::StartPile, end = modPublic::EndPile, rho = modPublic::rho;
    double total = 0;
    for (auto _ : state) {
        // Natural-wind flow: the natural wind speed times the area a fixed offset past the start
        // pile.
        const double qm = modPublic::v_n * ventparam::GetAA_r(st, start + jetfan::kNaturalWindAreaOffset);
        const double dpm = resistance(st, start, end, qm, 1, jetfan::kBalanceEntranceLoss, 0, 0);
        // The same stretch and entrance loss as the line above, but at the design demand instead
        // of the natural-wind flow.
        const double dpr = resistance(st, start, end, qreq, 1, jetfan::kBalanceEntranceLoss, 0, 0);
        total = jetfan::RequiredTotalRise(dpm, dpr, jetfan::LocalLosses(rho, losses), dpt);
        // The tunnel area at the fans is looked up again each run, as the window does on every
        // calculation.
        fan.Ar = ventparam::GetAA_r(st, start + jetfan::kFanAreaOffset);
        const double dpj = jetfan::JetPressureRise(fan.vj, rho, fan.Aj, fan.Ar, fan.vr, fan.eta);
        // The fan count only keeps the work from being optimized away; the counter below reports
        // the required total rise, the value the window shows in its total pressure box.
        benchmark::DoNotOptimize(jetfan::FanCount(total, dpj, power, fan));
    }
    state.counters["result"] = total;
}
BENCHMARK(JetBalance_Engine)->Unit(benchmark::kMillisecond);

// ---- frmConcentrate: the supply balance, the opening a fifth into the tunnel ----

void placeOpening(frmConcentrate& w) {
    // The opening goes at the start pile plus a fifth of the tunnel length, rounded down: start
    // 10000 and end 12003 give 10000 + 400.6, which is typed as 10400.
    w.txtShaftPile.userType(
        vb::CStr(std::floor(modPublic::StartPile + (modPublic::EndPile - modPublic::StartPile) / 5)));
}

// Two-way traffic opposes the air, so that the opening has to give the rise.
void twoWayDemand(frmReq& req) {
    // The same figures as the one-way demand templateProject sets, put into the two-way boxes.
    req.txtQQ_req_CO_Bidirection.setSilently("300");
    req.txtQQ_req_VI_Bidirection.setSilently("250");
}

void ConcentrateBalance_Window(benchmark::State& state) {
    throughWindow<frmConcentrate>(
        state, kConcentrateScheme, placeOpening, [](frmConcentrate& w) { w.cmdCalculateJet.userClick(); },
        [](frmConcentrate& w) { return vb::Val(w.txtQQ_b.Text()); },
        [](frmVentParam& step2) {
            // The before hook runs on step 2 before the scheme is chosen, so the two-way demand
            // and case are already in place when the window opens.
            twoWayDemand(Forms::instance<frmReq>());
            step2.lstCase.userClick(kTwoWayCase);
        });
}
BENCHMARK(ConcentrateBalance_Window)->Unit(benchmark::kMillisecond);

// The window is clicked once, untimed; its supply flow, area and speed then seed every engine run,
// and the rest of the scheme input is taken from the window, step 2 and modPublic as that click
// left them.
void ConcentrateBalance_Engine(benchmark::State& state) {
    frmReq& req = templateProject();
    transverse::ConcentrateScheme s;
    double qb = 0, ab = 0, vb0 = 0;
    openScheme<frmConcentrate>(
        req, kConcentrateScheme,
        [&](frmConcentrate& w) {
            placeOpening(w);
            // The window's timed runs start from the supply flow of the one before, as this one does.
            w.cmdCalculateJet.userClick();
            // These three values, read right after the click, become the starting point of every
            // Balance call below.
            qb = vb::Val(w.txtQQ_b.Text());
            ab = vb::Val(w.txtAA_b.Text());
            vb0 = vb::Val(w.txtv_b.Text());
            frmVentParam& step2 = Forms::instance<frmVentParam>();
            s.Qr = vb::Val(w.txtQQ_r.Text());
            s.Ar = modPublic::AA_r;
            s.rho = modPublic::rho;
            s.vn = modPublic::v_n;
            s.Am = modPublic::AA_m;
            s.Am2 = modPublic::AA_m_Bidirection;
            s.S = vb::Val(w.txtShaftPile.Text());
            s.RightLine = req.optRightLine.Value();
            s.StartPile = modPublic::StartPile;
            s.EndPile = modPublic::EndPile;
            s.PileDirection = modPublic::PileDirection;
            // Read after the before hook clicked the two-way case, so the engine computes for the
            // same case as the window line.
            s.CaseIndex = step2.lstCase.ListIndex();
            s.Losses = ventparam::ReadLocalLosses<transverse::LocalLoss>(step2.lstzeta);
            // The opening mode follows whichever of the window's two options was left set.
            s.Mode = w.optKnowArea.Value() ? transverse::OpeningMode::KnownArea
                                           : transverse::OpeningMode::KnownSpeed;
            s.beta = vb::Val(w.txtbeta.Text());
            s.Kb = vb::Val(w.txtKK_b.Text());
        },
        [](frmVentParam& step2) {
            twoWayDemand(Forms::instance<frmReq>());
            step2.lstCase.userClick(kTwoWayCase);
        });
    const ventparam::IndexedStations st = stationsOf(req);
    transverse::TunnelServices t;
    t.Resistance = [&st](double a, double b, double q, int type, double z1, double z2, double z3) {
        return resistance(st, a, b, q, type, z1, z2, z3);
    };
    // The traffic forces as the main window finds them, asked once per stretch and flow in a first run.
    std::map<std::tuple<double, double, double, double, int>, double> forces;
    // Memoized lookup: the first call for a given stretch, flow, area and case asks the main
    // window and stores the answer, and any later call with an identical key returns the stored
    // value without asking again.
    const auto force = [&](double a, double b, double q, double am, int caseId) {
        const auto key = std::tuple{a, b, q, am, caseId};
        if (const auto found = forces.find(key); found != forces.end()) {
            return found->second;
        }
        // A negative case id selects the two-way force; a case id of zero or more is passed on to
        // the one-way force.
        const double f = caseId < 0 ? req.GetYANCHENGDeltap_t2(a, b, q, am, transverse::kTrafficDensity, true)
                                    : req.GetYANCHENGDeltap_t1(a, b, q, am, transverse::kTrafficDensity,
                                                               static_cast<vb::Integer>(caseId), false);
        return forces[key] = f;
    };
    t.OneWayTraffic = force;
    // Two-way forces go through the same map with case -1, which sends them to the two-way branch
    // above.
    t.TwoWayTraffic = [&](double a, double b, double q, double am) { return force(a, b, q, am, -1); };
    // An untimed first run fills the force map and also gives r a value, so the result counter is
    // set even when the loop never runs.
    transverse::BalanceResult r = transverse::Balance(s, t, qb, ab, vb0);
    for (auto _ : state) {
        // Each timed run starts again from the window's qb, ab and vb0, not from the previous
        // run's result, so every iteration does the same work.
        r = transverse::Balance(s, t, qb, ab, vb0);
        benchmark::DoNotOptimize(r);
    }
    state.counters["result"] = r.Qb;
}
BENCHMARK(ConcentrateBalance_Engine)->Unit(benchmark::kMillisecond);

// ---- frmShaftEject: section flows, pressures and the exhaust fan ----

// The two buttons of a shaft window: the demand of its sections, then the pressures.
template <class W> void sectionsThenPressures(W& w) {
    // Both the window lines and the engine lines use this same pair of clicks in this order, so
    // both start from the same window state.
    w.cmdCalculateSectionQQ_req.userClick();
    w.cmdCalculatePtot3.userClick();
}

void ShaftEject_Window(benchmark::State& state) {
    throughWindow<frmShaftEject>(
        state, kEjectScheme, [](frmShaftEject&) {}, sectionsThenPressures<frmShaftEject>,
        [](frmShaftEject& w) { return w.p_tot3; });
}
BENCHMARK(ShaftEject_Window)->Unit(benchmark::kMillisecond);

void ShaftEject_Engine(benchmark::State& state) {
    frmReq& req = templateProject();
    shaft::SplitInputs in;
    double qreq1 = 0, qreq2 = 0, qr3 = 0, shaftPile = 0, entrance = 0, exit = 0, dpd = 0, eta = 0;
    openScheme<frmShaftEject>(req, kEjectScheme, [&](frmShaftEject& w) {
        sectionsThenPressures(w);
        // Read after both clicks, so these are the demands, flows and pressures the window itself
        // computed.
        qreq1 = w.QQ_req1, qreq2 = w.QQ_req2, qr3 = vb::Val(w.txtQQ_r3.Text());
        shaftPile = w.ShaftPile, entrance = w.EntrancePile, exit = w.ExitPile;
        dpd = w.deltap_d, eta = w.eta;
        in.deltap_g1 = w.deltap_g1, in.deltap_g2 = w.deltap_g2;
        in.deltap_t1 = w.deltap_t1, in.deltap_t2 = w.deltap_t2;
        in.zeta_12 = w.zeta_12, in.zeta_13 = w.zeta_13;
    });
    const ventparam::IndexedStations st = stationsOf(req);
    in.rho = modPublic::rho;
    double ptot3 = 0;
    for (auto _ : state) {
        // The three design flows are derived from the two section demands and the window's third
        // flow.
        const shaft::DesignFlows f = shaft::SplitFlows(qreq1, qreq2, qr3);
        // One area, taken at the shaft pile, is used for both section velocities.
        const double area = ventparam::GetAA_r(st, shaftPile);
        in.v1 = f.Qr1 / area;
        in.v2 = f.Qr2 / area;
        // From the entrance to the shaft: stretch type 1, with the entrance loss and the merge
        // loss.
        in.deltap_r1 = resistance(st, entrance, shaftPile, f.Qr1, 1, shaft::kEjectEntranceLoss, 0,
                                  shaft::kEjectMergeLoss);
        // From the shaft to the exit: stretch type 4, with the entrance loss and the branch loss.
        in.deltap_r2 =
            resistance(st, shaftPile, exit, f.Qr2, 4, shaft::kEjectEntranceLoss, shaft::kEjectBranchLoss, 0);
        const shaft::SplitPressures p = shaft::SplitShaftPressures(in);
        ptot3 = p.p_tot3;
        // The fan result only keeps the work alive; the counter reports p_tot3, matched against
        // the window's field.
        benchmark::DoNotOptimize(shaft::ExhaustFan(p.p_tot3, dpd, f.Qr3, eta));
    }
    state.counters["result"] = ptot3;
}
BENCHMARK(ShaftEject_Engine)->Unit(benchmark::kMillisecond);

// ---- frmShaftAndJet: section demand and the balance of the openings ----

void ShaftAndJet_Window(benchmark::State& state) {
    throughWindow<frmShaftAndJet>(
        state, kShaftJetScheme, [](frmShaftAndJet&) {}, sectionsThenPressures<frmShaftAndJet>,
        [](frmShaftAndJet& w) { return vb::Val(w.txttotaldeltap_j1.Text()); });
}
BENCHMARK(ShaftAndJet_Window)->Unit(benchmark::kMillisecond);

void ShaftAndJet_Engine(benchmark::State& state) {
    frmReq& req = templateProject();
    double shaftPile = 0, ds = 0, qreq1 = 0, qreq2 = 0, qvi = 0, qe = 0, qb = 0;
    double ke = 0, ve = 0, kb = 0, vbo = 0, beta = 0, dpt1 = 0, dpt2 = 0, zf = 0, zh = 0;
    openScheme<frmShaftAndJet>(req, kShaftJetScheme, [&](frmShaftAndJet& w) {
        sectionsThenPressures(w);
        shaftPile = vb::Val(w.txtShaftPile.Text()), ds = vb::Val(w.txtds.Text());
        qreq1 = w.QQ_req1, qreq2 = w.QQ_req2, qvi = w.QQ_req_VI, qe = w.QQ_e, qb = w.QQ_b;
        ke = w.KK_e, ve = w.v_e, kb = w.KK_b, vbo = w.v_b, beta = w.beta;
        dpt1 = w.deltap_t1, dpt2 = w.deltap_t2;
        zf = vb::Val(w.txtZeta_fencha.Text()), zh = vb::Val(w.txtZeta_heliu.Text());
    });
    const ventparam::IndexedStations st = stationsOf(req);
    const double rho = modPublic::rho, start = modPublic::StartPile, end = modPublic::EndPile;
    const int dir = req.optLeftLine.Value() ? -1 : 1;
    double rise1 = 0;
    for (auto _ : state) {
        // When no inlet flow is found for the supply, the first section's demand is used instead.
        const double qr1 = shaft::InletFlowForSupply(qreq1, qreq2, qe, qb).value_or(qreq1);
        // Flow balance over the openings: 300 in, 100 out at the exhaust and 80 in at the supply
        // leave 280 downstream.
        const double qr2 = qr1 - qe + qb;
        const shaft::ShaftOpenings o = shaft::OpeningsOf(shaftPile, ds, dir);
        const double dpe =
            shaft::ExhaustOpeningRise(qe, qr1, ke, ve, qr1 / ventparam::GetAA_r(st, o.Exhaust), rho);
        const double dpb =
            shaft::SupplyOpeningRise(qb, qr2, kb, vbo, beta, qr2 / ventparam::GetAA_r(st, o.Supply), rho);
        benchmark::DoNotOptimize(shaft::ShortPassageOf(qr1, qe, qb, qr2, qreq1));
        benchmark::DoNotOptimize(shaft::ConcentrationsOf(qvi, qr1, qe, qb, qreq1, qreq2));
        // Natural-wind flow measured just past the start pile.
        const double qn = modPublic::v_n * ventparam::GetAA_r(st, start + 0.0001);
        const double dpr1 = resistance(st, start, shaftPile, qr1, 1, modPublic::zeta_e, zf, zh);
        const double dpr2 = resistance(st, shaftPile, end, qr2, 3, modPublic::zeta_e, zf, zh);
        const double dpm1 = resistance(st, start, shaftPile, qn, 1, modPublic::zeta_e, 0, 0);
        // The downstream natural-wind stretch carries no entrance or opening losses, unlike the
        // design stretch above it.
        const double dpm2 = resistance(st, shaftPile, end, qn, 3, 0, 0, 0);
        // Only the upstream rise is reported; the downstream rise is computed but only kept from
        // optimization.
        rise1 = shaft::RequiredJetRise(dpr1, dpm1, dpe, dpt1);
        benchmark::DoNotOptimize(rise1);
        benchmark::DoNotOptimize(shaft::RequiredJetRise(dpr2, dpm2, dpb, dpt2));
    }
    state.counters["result"] = rise1;
}
BENCHMARK(ShaftAndJet_Engine)->Unit(benchmark::kMillisecond);

// ---- frmLateral3: ducts and the neutral point, two-way traffic ----

void twoWayCase(frmVentParam& step2) {
    // Selects the two-way row without a click, unlike the concentrate benches, which click it.
    step2.lstCase.setSelected(kTwoWayCase, true);
}

void Lateral_Window(benchmark::State& state) {
    throughWindow<frmLateral3>(
        state, kLateralScheme, [](frmLateral3&) {}, [](frmLateral3& w) { w.cmdCalculatePtot3.userClick(); },
        [](frmLateral3& w) { return w.p_tot; }, twoWayCase);
}
BENCHMARK(Lateral_Window)->Unit(benchmark::kMillisecond);

void Lateral_Engine(benchmark::State& state) {
    frmReq& req = templateProject();
    transverse::LateralDuctInput in;
    transverse::TunnelPressureInput t;
    double pa = 0;
    openScheme<frmLateral3>(
        req, kLateralScheme,
        [&](frmLateral3& w) {
            // Clicked once so that the duct areas, diameters and pressures read below are the
            // window's own results.
            w.cmdCalculatePtot3.userClick();
            // Taken as an absolute value, so the length is the same whichever way the piles run:
            // 12000 to 10000 gives 2000.
            in.L = std::fabs(vb::Val(w.txtEndPile.Text()) - vb::Val(w.txtStartPile.Text()));
            in.TwoSections = w.chkTwoSect.Value() == 1;
            in.FullTransverse = w.optTranverse.Value();
            in.Q = modPublic::QQ_req;
            in.AA_b = w.AA_b, in.DD_b = w.DD_b, in.Lambda_b = modPublic::Lambda_b, in.p_d = w.p_d;
            in.AA_e = w.AA_e, in.DD_e = w.DD_e, in.Lambda_e = modPublic::Lambda_e, in.p_ed = w.p_ed;
            in.rho = modPublic::rho, in.v_n = modPublic::v_n, in.zeta_e = modPublic::zeta_e;
            in.lambda_r = modPublic::lambda_r, in.DD_r = modPublic::DD_r;
            t.L = in.L;
            t.AA_r = modPublic::AA_r, t.DD_r = modPublic::DD_r, t.lambda_r = modPublic::lambda_r;
            t.rho = modPublic::rho, t.AA_m = modPublic::AA_m_Bidirection;
            t.N = 1000;
            // The two-way traffic speed is taken from the main window's list text.
            t.vt = vb::Val(req.cmbWorkVt_Bidirection.Text());
            pa = vb::Val(w.txtPa.Text());
        },
        twoWayCase);
    double ptot = 0;
    for (auto _ : state) {
        const transverse::LateralDuctResult r = transverse::LateralDucts(in);
        // The duct line's supply flow per length feeds the tunnel pressures before the neutral
        // point is searched.
        t.q_b = r.q_b;
        ptot = r.p_tot;
        const transverse::NeutralPoint n = transverse::FindNeutralPoint(t, pa);
        // The pressure drop is taken at half of the neutral point's first position.
        benchmark::DoNotOptimize(transverse::NeutralPressureDrop(t, n.x1 / 2));
    }
    state.counters["result"] = ptot;
}
BENCHMARK(Lateral_Engine)->Unit(benchmark::kMillisecond);

// ---- frmFire: the control scheme of one fire point, as a click on the point shows it ----

frmFire& fireWindowWithOnePoint() {
    // One fire point at pile 12000 is added after collecting, so the list's first row is that
    // point.
    templateProject();
    frmFire& w = Forms::instance<frmFire>();
    w.cmdCollect.userClick();
    w.txtFirePile.userType("12000");
    w.cmdFireLocAdd.userClick();
    return w;
}

void FirePoint_Window(benchmark::State& state) {
    // Each timed run clicks the point's row and recomputes the scheme; the counter is the shown
    // text's length less the two characters of the line break, the same sum the engine line
    // reports.
    frmFire& w = fireWindowWithOnePoint();
    // The result: the length of the scheme's two lines, joined by a line break.
    timed(
        state, [&] { w.lstFireLoc.userItemClick(1); },
        [&] { return static_cast<double>(w.txtResult.Text().size() - 2); });
}
BENCHMARK(FirePoint_Window)->Unit(benchmark::kMillisecond);

void FirePoint_Engine(benchmark::State& state) {
    frmFire& w = fireWindowWithOnePoint();
    frmReq& req = Forms::instance<frmReq>();
    fire::SchemeInput in;
    // The same pile that fireWindowWithOnePoint typed in, so both lines compute the same point.
    in.s = 12000;
    in.naturalWind = w.chkNaturalWind.Value() == 1;
    in.vn = vb::Val(w.txtvn.Text());
    in.windDirection1 = w.optNaturalWindDirection1.Value();
    in.windDirection2 = w.optNaturalWindDirection2.Value();
    in.airExpand = w.chkAirExpand.Value() == 1;
    in.ratio = vb::Val(w.txtRatio.Text());
    in.W = vb::Val(w.txtMW.Text());
    in.Q = vb::Val(w.txtQ.Text());
    in.nb = vb::Val(w.txtBlockVehNum.Text());
    in.oneWay = w.optTrafficMode1.Value();
    in.twoWayToLarger = w.optBDVentDirection1.Value();
    in.transverse = w.chkTranverse.Value() == 1;
    in.X1 = vb::Val(w.txtExsmokePile1.Text());
    in.X2 = vb::Val(w.txtExsmokePile2.Text());
    for (int i = 1; i <= w.lstExsmokePile.ListItems.Count(); ++i) {
        in.ports.push_back(vb::Val(w.lstExsmokePile.ListItems(i).Text()));
    }
    in.rightLine = req.optRightLine.Value();
    // Refreshed before fireProjectValues reads the modPublic values.
    req.RefreshData(true);
    scheme_project::fireProjectValues(in);
    // The jet model is chosen by the name shown in the window's list.
    in.model = fire::FindJetModel(modPublic::JetModels.items, w.cmbJetModel.Text());
    in.eta = vb::Val(w.txteta.Text());
    const ventparam::IndexedStations st = stationsOf(req);
    fire::SchemeTunnel tunnel;
    // Unlike the file's resistance helper, this one takes the friction factor and density from the
    // caller, so the fire engine can pass its own.
    tunnel.Resistance = [&st](double a, double b, double lambda, double rho, double q, int type, double zr,
                              double zf, double zh) {
        return ventparam::GetYANCHENGDeltap_r_m(st, a, b, lambda, rho, q, {type, zr, zf, zh});
    };
    tunnel.Area = [&st](double p) { return ventparam::GetAA_r(st, p); };
    tunnel.Perimeter = [&st](double p) { return ventparam::GetUU_r(st, p); };
    tunnel.Slope = [&st](double p) { return ventparam::GetSlope_i(st, p); };
    fire::SchemeResult r;
    for (auto _ : state) {
        r = fire::ControlScheme(in, tunnel);
        benchmark::DoNotOptimize(r);
    }
    // Sums the lengths of the two lines, matching the window line's text length without the line
    // break.
    state.counters["result"] = static_cast<double>(r.Line1.size() + r.Line2.size());
}
BENCHMARK(FirePoint_Engine)->Unit(benchmark::kMillisecond);

// ---- Tools: the axial-fan design (one straight duct) and the construction ventilation ----

frmAxialFanDesign& axialFanWithADuct() {
    templateProject();
    // The fan list is emptied before the window is taken, so its contents do not depend on an
    // earlier bench.
    modPublic::AxialFanList.items.clear();
    frmAxialFanDesign& w = Forms::instance<frmAxialFanDesign>();
    w.txtQ.userType("100");
    w.udN.userUp();
    w.txtv.userType("10");
    w.txtDisc.userType("1");
    w.txtSectionPile.userType("100");
    // A click toggles the box, so it is clicked only when it is checked, leaving it unchecked
    // either way.
    if (w.chkKS.Value() == 1) {
        w.chkKS.userClick();
    }
    w.txtSectionArea.userType("10");
    w.txtSectionPerimeter.userType("11.4286");
    w.txtSectionD.userType("3.5");
    w.txtlambdra.userType("0.02");
    // Adds the one straight duct from the values typed above.
    w.cmdAddSection.userClick();
    return w;
}

void AxialFan_Window(benchmark::State& state) {
    frmAxialFanDesign& w = axialFanWithADuct();
    timed(
        state, [&] { w.cmdCalculate.userClick(); }, [&] { return vb::Val(w.txtp_tot.Text()); });
}
BENCHMARK(AxialFan_Window)->Unit(benchmark::kMillisecond);

void AxialFan_Engine(benchmark::State& state) {
    frmAxialFanDesign& w = axialFanWithADuct();
    // Duct rows read from the section list, each also taking its friction factor from the seventh
    // column.
    const auto rows = ventparam::ReadDuctRows<tools::AxialDuctRow>(
        w.lstSection,
        [](tools::AxialDuctRow& row, platform::ListItem& item) { row.Lambda = vb::Val(item.SubItems(6)); });
    const auto losses = ventparam::ReadLocalLosses<tools::AxialLocalLoss>(w.lstzeta);
    const double Q = vb::Val(w.txtQ.Text()), rho = vb::Val(w.txtRHO.Text()), v = vb::Val(w.txtv.Text());
    const double ps = vb::Val(w.txtp_s.Text()), disc = vb::Val(w.txtDisc.Text()), N = vb::Val(w.txtN.Text());
    const double t = vb::Val(w.txtt.Text()), P = vb::Val(w.txtP.Text()), eta = vb::Val(w.txteta.Text());
    const double k = vb::Val(w.txtk.Text()), etam = vb::Val(w.txtetam.Text());
    const bool type1 = w.optFanType1.Value();
    double ptot = 0;
    for (auto _ : state) {
        // Chained per run: duct loss, design pressure, shaft power, motor power; a missing value
        // at either optional step is taken as 0.
        const double pd = tools::AxialDuctLoss(rows, losses, Q, rho, w.Tables);
        ptot = tools::AxialDesignPressure(v, rho, pd, ps, disc, type1).value_or(0);
        const double skw = tools::AxialShaftPower(Q, N, ptot, t, P, eta).value_or(0);
        benchmark::DoNotOptimize(tools::AxialMotorPower(skw, k, etam));
    }
    state.counters["result"] = ptot;
}
BENCHMARK(AxialFan_Engine)->Unit(benchmark::kMillisecond);

frmConstructionVent& constructionVent() {
    templateProject();
    return Forms::instance<frmConstructionVent>();
}

void ConstructionVent_Window(benchmark::State& state) {
    frmConstructionVent& w = constructionVent();
    timed(
        state, [&] { w.cmdCal.userClick(); }, [&] { return vb::Val(w.txtQ(5).Text()); });
}
BENCHMARK(ConstructionVent_Window)->Unit(benchmark::kMillisecond);

void ConstructionVent_Engine(benchmark::State& state) {
    // The boxes are read once into a snapshot; each run computes from that same snapshot.
    const tools::ConstructionBoxes boxes = constructionVent().Boxes();
    tools::ConstructionResults r;
    for (auto _ : state) {
        r = tools::CalculateConstructionVent(boxes);
        benchmark::DoNotOptimize(r);
    }
    // Q[5] is the value the window line shows in its txtQ(5) box.
    state.counters["result"] = vb::Val(r.Q[5].value_or(""));
}
BENCHMARK(ConstructionVent_Engine)->Unit(benchmark::kMillisecond);

// ---- Lighting step 1: the zones for 1158 pcu/h, as the template was calculated ----

frmBrightness& lightingStep1() {
    templateProject();
    frmBrightness& w = Forms::instance<frmBrightness>();
    // The design traffic typed here is what the window's calculation reads.
    w.txtNN.userType("1158");
    return w;
}

void LightingZones_Window(benchmark::State& state) {
    frmBrightness& w = lightingStep1();
    timed(
        state, [&] { w.cmdCalculate.userClick(); },
        [&] { return vb::Val(w.lstResult.ListItems(1).SubItems(1)); });
}
BENCHMARK(LightingZones_Window)->Unit(benchmark::kMillisecond);

void LightingZones_Engine(benchmark::State& state) {
    frmBrightness& w = lightingStep1();
    // One untimed click first, so the window fields and the modPublic design values read below are
    // what that calculation set.
    w.cmdCalculate.userClick();
    // The tables read once.
    const lighting::ZoneTables tables = scheme_project::shippedZoneTables();
    lighting::ZoneInputs in;
    in.N = modPublic::DesignTraffic;
    in.vt = modPublic::DesignSpeed;
    in.L = modPublic::TunnelLength;
    in.twoWay = w.optBidirection.Value();
    in.mode = w.lstAdjust.ListIndex();
    in.h = w.H;
    in.slope = w.dTunnelSlope;
    in.span = w.dSpan;
    in.preLength = w.dPreLength;
    in.L20 = vb::Val(w.txtLL_20_S.Text());
    double threshold = 0;
    for (auto _ : state) {
        lighting::ZoneValues v;
        benchmark::DoNotOptimize(lighting::CalculateZones(in, tables, v));
        // The first zone's luminance, the value the window line reads from its result list's first
        // row.
        threshold = v.Luminance(0);
    }
    state.counters["result"] = threshold;
}
BENCHMARK(LightingZones_Engine)->Unit(benchmark::kMillisecond);

} // namespace
