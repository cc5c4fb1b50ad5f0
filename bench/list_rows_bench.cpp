// SPDX-License-Identifier: GPL-3.0-or-later
// Rows added and changed one press at a time in the several-shafts window of the template, its sections
// formed: 200 presses of 添加 on the shaft list (a new station typed before each), 更新 of a row of a list of
// 202 shafts, and 200 presses of 添加 on the jet-fan group list. Each list is an input of the window's
// record, which empties and names what a press changed; the engine lines do the same work on the rows as
// the engine holds them.
#include "app/frmReq.h"
#include "bench/scheme_project.h"
#include "multishaft/frmMultiShaftAndJet.h"
#include "multishaft/ms_jet.h"
#include "multishaft/multishaft.h"
#include "platform/change_sentence.h"
#include "platform/vb.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace {

using scheme_project::openScheme;
using scheme_project::templateProject;

constexpr int kSeveralShafts = 4;
constexpr int kPresses = 200;

/// The station of the n-th shaft or group added, apart from the template's shafts.
std::string stationOf(int n) {
    return vb::CStr(10100.5 + 20 * n);
}

/// The rows of `list` beyond its first `keep`, taken away.
void keepRows(platform::ListView& list, int keep) {
    while (list.ListItems.Count() > keep) {
        list.ListItems.Remove(list.ListItems.Count());
    }
}

using ShaftRow = std::array<std::string, multishaft::kShaftFields>;

/// The template's first shaft row with the station `station`.
ShaftRow shaftRow(frmMultiShaftAndJet& w, const std::string& station) {
    ShaftRow row;
    row[0] = station;
    for (int c = 1; c < multishaft::kShaftFields; ++c) {
        row[static_cast<std::size_t>(c)] = w.lstShaft.ListItems(1).SubItems(c);
    }
    return row;
}

void SeveralShaftsShaftAdd_Window(benchmark::State& state) {
    frmReq& req = templateProject();
    openScheme<frmMultiShaftAndJet>(req, kSeveralShafts, [&](frmMultiShaftAndJet& w) {
        const int shafts = w.lstShaft.ListItems.Count();
        w.lstShaft.userItemClick(1);
        for (auto _ : state) {
            state.PauseTiming();
            keepRows(w.lstShaft, shafts);
            w.cmdShaftSection_Click();
            state.ResumeTiming();
            for (int n = 0; n < kPresses; ++n) {
                w.txtShaftPile.userType(stationOf(n));
                w.cmdAddShaft.userClick();
            }
        }
        state.counters["rows"] = w.lstShaft.ListItems.Count();
        keepRows(w.lstShaft, shafts);
    });
}
BENCHMARK(SeveralShaftsShaftAdd_Window)->Unit(benchmark::kMillisecond);

/// The rows appended as the engine holds them, each naming the count it changes.
void SeveralShaftsShaftAdd_Engine(benchmark::State& state) {
    std::vector<ShaftRow> start;
    ShaftRow model;
    openScheme<frmMultiShaftAndJet>(templateProject(), kSeveralShafts, [&](frmMultiShaftAndJet& w) {
        for (int i = 1; i <= w.lstShaft.ListItems.Count(); ++i) {
            start.push_back(shaftRow(w, w.lstShaft.ListItems(i).Text()));
        }
        model = shaftRow(w, "");
    });
    for (auto _ : state) {
        std::vector<ShaftRow> rows = start;
        std::string said;
        for (int n = 0; n < kPresses; ++n) {
            ShaftRow row = model;
            row[0] = stationOf(n);
            rows.push_back(std::move(row));
            said.clear();
            platform::AddChange(said, "竖井", std::to_string(rows.size() - 1) + "个",
                                std::to_string(rows.size()) + "个");
        }
        benchmark::DoNotOptimize(said.data());
        state.counters["rows"] = static_cast<double>(rows.size());
    }
}
BENCHMARK(SeveralShaftsShaftAdd_Engine)->Unit(benchmark::kMillisecond);

/// 更新 of the middle row of 202 shafts, its station moved by turns.
void SeveralShaftsShaftUpdate_Window(benchmark::State& state) {
    frmReq& req = templateProject();
    openScheme<frmMultiShaftAndJet>(req, kSeveralShafts, [&](frmMultiShaftAndJet& w) {
        const int shafts = w.lstShaft.ListItems.Count();
        w.cmdShaftSection_Click();
        w.lstShaft.userItemClick(1);
        for (int n = shafts; n < 202; ++n) {
            w.txtShaftPile.userType(stationOf(n));
            w.cmdAddShaft.userClick();
        }
        w.lstShaft.userItemClick(101);
        const std::string station = w.txtShaftPile.Text();
        bool moved = false;
        for (auto _ : state) {
            state.PauseTiming();
            moved = !moved;
            w.txtShaftPile.userType(moved ? station + "1" : station);
            state.ResumeTiming();
            w.cmdUpdateShaft.userClick();
        }
        state.counters["rows"] = w.lstShaft.ListItems.Count();
        keepRows(w.lstShaft, shafts);
    });
}
BENCHMARK(SeveralShaftsShaftUpdate_Window)->Unit(benchmark::kMillisecond);

/// The row replaced among 202 as the engine holds them, its changed cells named.
void SeveralShaftsShaftUpdate_Engine(benchmark::State& state) {
    std::vector<ShaftRow> rows;
    openScheme<frmMultiShaftAndJet>(templateProject(), kSeveralShafts, [&](frmMultiShaftAndJet& w) {
        for (int n = 0; n < 202; ++n) {
            rows.push_back(shaftRow(w, stationOf(n)));
        }
    });
    const std::string station = rows[100][0];
    bool moved = false;
    for (auto _ : state) {
        moved = !moved;
        ShaftRow row = rows[100];
        row[0] = moved ? station + "1" : station;
        std::string said;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (multishaft::ShaftColumnStep(static_cast<int>(c)) >= 0 && row[c] != rows[100][c]) {
                platform::AddChange(said, "竖井101", rows[100][c], row[c]);
            }
        }
        rows[100] = std::move(row);
        benchmark::DoNotOptimize(said.data());
    }
}
BENCHMARK(SeveralShaftsShaftUpdate_Engine)->Unit(benchmark::kMillisecond);

void SeveralShaftsGroupAdd_Window(benchmark::State& state) {
    frmReq& req = templateProject();
    openScheme<frmMultiShaftAndJet>(req, kSeveralShafts, [&](frmMultiShaftAndJet& w) {
        w.cmdShaftSection_Click();
        w.pgMain.userClick(2);
        w.txtJetNumPerTeam.userType("2");
        w.txtPress.userType("25.5");
        for (auto _ : state) {
            state.PauseTiming();
            w.lstJet.ListItems.Clear();
            state.ResumeTiming();
            for (int n = 0; n < kPresses; ++n) {
                w.txtPile.userType(stationOf(n));
                w.cmdAdd.userClick();
            }
        }
        state.counters["groups"] = w.lstJet.ListItems.Count();
    });
}
BENCHMARK(SeveralShaftsGroupAdd_Window)->Unit(benchmark::kMillisecond);

void SeveralShaftsGroupAdd_Engine(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<multishaft::GroupRow> rows;
        for (int n = 0; n < kPresses; ++n) {
            multishaft::AddGroupsInOrder(rows, {{stationOf(n), "2", "25.5"}}, true);
        }
        benchmark::DoNotOptimize(rows.data());
        state.counters["groups"] = static_cast<double>(rows.size());
    }
}
BENCHMARK(SeveralShaftsGroupAdd_Engine)->Unit(benchmark::kMillisecond);

} // namespace
