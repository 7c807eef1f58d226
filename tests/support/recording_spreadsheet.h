#pragma once
// A spreadsheet program for tests that records every call the exports make, in order, and keeps
// the cells they write in a sheet of its own.
//
//     auto log = std::make_shared<testing::SpreadsheetLog>();
//     t.program().setSpreadsheetConnector(std::make_unique<testing::RecordingConnector>(log));
//     ... export ...
//     EXPECT_EQ(log->calls[0], "attach 20000");
//     EXPECT_EQ(log->text("Q6"), "Total");  EXPECT_EQ(log->number("R6"), 3.75);
//
// Calls are recorded as short texts: "attach <ms>", "app.visible 1", "open <path>",
// "book.visible 1", "select 1", "clear A1:T500", "clear A7:T7 and below", "values A1:T1 |a|b",
// "value Q6 'text'", "value R6 =3.75", "block A3 |a|=1\n|b|=2", "bold A1:T1 1". Texts are marked
// with quotes or bars and numbers with "=", so a test sees which kind each value was passed as.

#include "base/sheet/sheet_cells.h"
#include "base/sheet/spreadsheet.h"

#include <cctype>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kalvano::testing {

struct SpreadsheetLog {
    std::vector<std::string> calls;
    // The sheet as the calls left it: cell name -> value. An empty text leaves its cell empty,
    // as in the real program.
    std::map<std::string, spreadsheet::CellValue> cells;
    std::set<std::string> boldRanges;

    // What the fake does: no program at all, a workbook that cannot be opened, or every call on
    // the program and the workbook refused (the calls are still recorded).
    bool attachFails = false;
    bool openFails = false;
    bool callsFail = false;
    // The workbook opens read-only, and takes no values.
    bool readOnly = false;
    // The program stops answering at the call of that number (0 is the attach): that call and
    // every later one fail, and lost() says so from then on.
    int lostAtCall = -1;
    // How it is lost: a call that did not come back in time (timedOut()), or the program going
    // away (closed). With attachFails: a program that was there but did not answer in time,
    // rather than none at all.
    bool timesOut = true;
    // Runs at every recorded call (to look at the window meanwhile).
    std::function<void()> onCall;

    // Records a call (a refused one too); whether the program takes it.
    bool take(std::string call) {
        calls.push_back(std::move(call));
        if (onCall) onCall();
        return !callsFail && !lost();
    }
    bool lost() const { return lostAtCall >= 0 && calls.size() > static_cast<size_t>(lostAtCall); }
    bool has(const std::string& cell) const { return cells.count(cell) != 0; }
    std::optional<std::string> text(const std::string& cell) const {
        auto it = cells.find(cell);
        if (it == cells.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
        return std::get<std::string>(it->second);
    }
    std::optional<double> number(const std::string& cell) const {
        auto it = cells.find(cell);
        if (it == cells.end() || !std::holds_alternative<double>(it->second)) return std::nullopt;
        return std::get<double>(it->second);
    }
    // The calls whose text starts with `prefix`.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        return found;
    }

    static std::string show(const spreadsheet::CellValue& value) {
        if (const std::string* text = std::get_if<std::string>(&value)) return "'" + *text + "'";
        std::ostringstream out;
        out << '=' << std::get<double>(value);
        return out.str();
    }
};

// A cell name split into its column (0 for A) and row; nothing for a malformed name.
inline std::optional<std::pair<int, int>> parseCell(const std::string& name) {
    size_t i = 0;
    int column = 0;
    while (i < name.size() && std::isupper(static_cast<unsigned char>(name[i]))) column = column * 26 + (name[i++] - 'A' + 1);
    if (i == 0 || i == name.size()) return std::nullopt;
    for (size_t k = i; k < name.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(name[k]))) return std::nullopt;
    return std::make_pair(column - 1, std::stoi(name.substr(i)));
}

// The cells of a range "A1:T500" or "Q6", row by row; empty for a malformed range.
inline std::vector<std::string> cellsOf(const std::string& range) {
    const size_t colon = range.find(':');
    const auto from = parseCell(range.substr(0, colon));
    const auto to = colon == std::string::npos ? from : parseCell(range.substr(colon + 1));
    std::vector<std::string> cells;
    if (!from || !to) return cells;
    for (int r = from->second; r <= to->second; ++r)
        for (int c = from->first; c <= to->first; ++c) cells.push_back(cellName(c, r));
    return cells;
}

class RecordingWorkbook : public spreadsheet::Workbook {
public:
    explicit RecordingWorkbook(std::shared_ptr<SpreadsheetLog> log) : m_log(std::move(log)) {}
    bool setVisible(bool visible) override { return m_log->take("book.visible " + std::to_string(visible)); }
    bool selectSheet(int number) override { return m_log->take("select " + std::to_string(number)); }
    bool clearContents(const std::string& range) override {
        if (!write("clear " + range)) return false;
        for (const std::string& cell : cellsOf(range)) m_log->cells.erase(cell);
        return true;
    }
    // The sheet has no last row: every cell below in the range's columns is cleared.
    bool clearContentsDown(const std::string& range) override {
        const size_t colon = range.find(':');
        const auto from = parseCell(range.substr(0, colon));
        const auto to = colon == std::string::npos ? from : parseCell(range.substr(colon + 1));
        if (!write("clear " + range + " and below") || !from || !to) return false;
        for (auto it = m_log->cells.begin(); it != m_log->cells.end();) {
            const auto cell = parseCell(it->first);
            const bool below = cell && cell->first >= from->first && cell->first <= to->first && cell->second >= from->second;
            it = below ? m_log->cells.erase(it) : std::next(it);
        }
        return true;
    }
    bool setValue(const std::string& range, const spreadsheet::CellValue& value) override {
        if (!write("value " + range + " " + SpreadsheetLog::show(value))) return false;
        for (const std::string& cell : cellsOf(range)) put(cell, value);
        return true;
    }
    bool setValues(const std::string& range, const std::vector<spreadsheet::CellValue>& values) override {
        if (!write("values " + range + " " + shown(values))) return false;
        const std::vector<std::string> cells = cellsOf(range);
        for (size_t i = 0; i < cells.size() && i < values.size(); ++i) put(cells[i], values[i]);
        return true;
    }
    // Recorded as "block A3 |a|=1|..." with each further row after a line break.
    bool setBlock(const std::string& topLeft, const std::vector<std::vector<spreadsheet::CellValue>>& rows) override {
        const auto corner = parseCell(topLeft);
        const size_t columns = rows.empty() ? 0 : rows.front().size();
        for (const auto& row : rows) {
            if (row.size() != columns) {
                m_log->take("block " + topLeft + " ragged");
                return false;
            }
        }
        std::string call = "block " + topLeft + " ";
        for (size_t r = 0; r < rows.size(); ++r) call.append(r > 0 ? "\n" : "").append(shown(rows[r]));
        if (!write(call) || !corner) return false;
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < columns; ++c)
                put(cellName(corner->first + static_cast<int>(c), corner->second + static_cast<int>(r)), rows[r][c]);
        return true;
    }
    bool setBold(const std::string& range, bool bold) override {
        if (!write("bold " + range + " " + std::to_string(bold))) return false;
        if (bold) m_log->boldRanges.insert(range);
        return true;
    }
    bool readOnly() override { return m_log->readOnly; }
    bool lost() const override { return m_log->lost(); }

    // "|a|=1.5|b": texts as they are, numbers after "=".
    static std::string shown(const std::vector<spreadsheet::CellValue>& values) {
        std::string text;
        for (const spreadsheet::CellValue& value : values)
            text += "|" + (std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : SpreadsheetLog::show(value));
        return text;
    }

private:
    void put(const std::string& cell, const spreadsheet::CellValue& value) {
        const std::string* text = std::get_if<std::string>(&value);
        if (text != nullptr && text->empty())
            m_log->cells.erase(cell);
        else
            m_log->cells[cell] = value;
    }
    // A call that changes cells: a read-only workbook refuses it.
    bool write(std::string call) { return m_log->take(std::move(call)) && !m_log->readOnly; }
    std::shared_ptr<SpreadsheetLog> m_log;
};

class RecordingProgram : public spreadsheet::SpreadsheetProgram {
public:
    explicit RecordingProgram(std::shared_ptr<SpreadsheetLog> log) : m_log(std::move(log)) {}
    ~RecordingProgram() override { m_log->take("release"); }
    bool setVisible(bool visible) override { return m_log->take("app.visible " + std::to_string(visible)); }
    std::unique_ptr<spreadsheet::Workbook> open(const std::string& path) override {
        m_log->take("open " + path);
        if (m_log->openFails || m_log->lost()) return nullptr;
        return std::make_unique<RecordingWorkbook>(m_log);
    }
    bool lost() const override { return m_log->lost(); }
    bool timedOut() const override { return m_log->lost() && m_log->timesOut; }

private:
    std::shared_ptr<SpreadsheetLog> m_log;
};

class RecordingConnector : public spreadsheet::Connector {
public:
    explicit RecordingConnector(std::shared_ptr<SpreadsheetLog> log) : m_log(std::move(log)) {}
    std::unique_ptr<spreadsheet::SpreadsheetProgram> attachOrStart(std::chrono::milliseconds timeout) override {
        m_log->take("attach " + std::to_string(timeout.count()));
        if (m_log->attachFails || m_log->lost()) return nullptr;
        return std::make_unique<RecordingProgram>(m_log);
    }
    bool timedOut() const override { return (m_log->attachFails || m_log->lost()) && m_log->timesOut; }

private:
    std::shared_ptr<SpreadsheetLog> m_log;
};

}  // namespace kalvano::testing
