// SPDX-License-Identifier: GPL-3.0-or-later
// Two actions of the tools on the template project, each through its window and through its engine on the
// same work: lighting step 1's 计算书 (every traffic volume in every lighting mode, then the report's
// lines), and a value typed key by key into the construction ventilation window with its results shown.
#include "app/frmReq.h"
#include "app/modPublic.h"
#include "bench/bench_stage.h"
#include "bench/scheme_project.h"
#include "lighting/frmBrightness.h"
#include "lighting/zone_luminance.h"
#include "lighting/zone_report.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"
#include "platform/vb.h"
#include "tools/construction_vent.h"
#include "tools/frmConstructionVent.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::Forms;

void LightingReport_Window(benchmark::State& state) {
    frmReq& req = scheme_project::templateProject();
    bench_stage::onModal<frmBrightness>([&](frmBrightness& w) {
        platform::msgbox::reset();
        platform::msgbox::setAutoAnswer(true);
        for (auto _ : state) {
            w.cmdReport.userClick();
        }
        state.counters["volumes"] = w.lstNN.ListItems.Count();
        state.counters["boxes"] = static_cast<double>(platform::msgbox::log().size());
        w.cmdOK.userClick();
    });
    req.mnuLighting.userClick();
}
BENCHMARK(LightingReport_Window)->Unit(benchmark::kMillisecond);

/// The zones of every volume in every mode from the tables read once, and the report's lines.
void LightingReport_Engine(benchmark::State& state) {
    scheme_project::templateProject();
    frmBrightness& w = Forms::instance<frmBrightness>();
    const lighting::ZoneTables tables = scheme_project::shippedZoneTables();
    lighting::ZoneInputs in;
    in.vt = vb::Val(w.cmbvt.Text());
    in.L = vb::Val(w.txtLL.Text());
    in.twoWay = w.optBidirection.Value();
    in.h = vb::Val(w.txth.Text());
    in.slope = vb::Val(w.txtdTunnelSlope.Text());
    in.span = vb::Val(w.txtdSpan.Text());
    in.preLength = vb::Val(w.txtdPreLength.Text());
    in.L20 = vb::Val(w.txtLL_20_S.Text());
    std::vector<std::string> volumes;
    for (int i = 1; i <= w.lstNN.ListItems.Count(); ++i) {
        volumes.push_back(w.lstNN.ListItems(i).Text());
    }
    lighting::ZoneReportHead head;
    head.Speed = w.cmbvt.Text();
    head.Length = w.txtLL.Text();
    std::size_t lines = 0;
    for (auto _ : state) {
        std::vector<lighting::ZoneReportBlock> blocks;
        for (const std::string& volume : volumes) {
            for (int mode = 0; mode < lighting::kModeCount; ++mode) {
                in.N = vb::Val(volume);
                in.mode = mode;
                lighting::ZoneValues v;
                lighting::CalculateZones(in, tables, v);
                lighting::ZoneReportBlock b;
                b.Volume = volume;
                b.Mode = lighting::kModeNames[static_cast<std::size_t>(mode)];
                for (int z = 0; z < lighting::kZoneCount; ++z) {
                    b.Rows[static_cast<std::size_t>(z)] = {lighting::kZoneNames[static_cast<std::size_t>(z)],
                                                           vb::Format(v.Luminance(z), "0.00"),
                                                           vb::Format(v.Length(z), "0.00")};
                }
                blocks.push_back(std::move(b));
            }
        }
        lines = lighting::ZoneReportLines(head, blocks).size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["volumes"] = static_cast<double>(volumes.size());
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(LightingReport_Engine)->Unit(benchmark::kMillisecond);

const std::string kTyped = "12617.5000000000000000000000001";

/// A 30-character value typed key by key into the tunnel length, the results computed (untimed) before
/// each value: the first key empties the results resting on the length and names it. The counter
/// "calc_ms" is the 计算 after the value typed back, which computes again what the keys emptied.
void ConstructionTyping_Window(benchmark::State& state) {
    frmReq& req = scheme_project::templateProject();
    bench_stage::onModal<frmConstructionVent>([&](frmConstructionVent& w) {
        platform::msgbox::reset();
        platform::msgbox::setAutoAnswer(true);
        const std::string was = w.txtTunnelL.Text();
        double calculating = 0;
        for (auto _ : state) {
            w.txtTunnelL.userType(was);
            const auto pressed = std::chrono::steady_clock::now();
            w.cmdCal.userClick();
            calculating +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pressed).count();
            const auto start = std::chrono::steady_clock::now();
            for (std::size_t n = 1; n <= 30; ++n) {
                w.txtTunnelL.userType(kTyped.substr(0, n));
            }
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        state.counters["calc_ms"] = calculating / static_cast<double>(state.iterations());
        // 1 when the keys reached the box.
        state.counters["typed"] = w.txtTunnelL.Text() == kTyped.substr(0, 30) ? 1 : 0;
        w.txtTunnelL.userType(was);
        w.cmdClose.userClick();
    });
    req.mnuToolsmnuConstructionVent.userClick();
}
BENCHMARK(ConstructionTyping_Window)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

/// What the keys of such a value ask of the engine: the window's boxes as they stand and the results
/// resting on the changed length, at each key.
void ConstructionTyping_Engine(benchmark::State& state) {
    scheme_project::templateProject();
    frmConstructionVent& w = Forms::instance<frmConstructionVent>();
    unsigned resting = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t n = 1; n <= 30; ++n) {
            tools::ConstructionBoxes boxes = w.Boxes();
            boxes.TunnelL = kTyped.substr(0, n);
            resting |= tools::ResultsResting(tools::ConstructionInput::TunnelL, boxes);
            benchmark::DoNotOptimize(resting);
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["resting"] = resting;
}
BENCHMARK(ConstructionTyping_Engine)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
