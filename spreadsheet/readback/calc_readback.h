#pragma once
// The read-back module: tests and benchmarks only, never shipped with the program. In plain C++
// (no UNO): an office handle that starts and ends a Calc of its own, headless with a private
// profile, and reads back what the exports wrote; and a connector with chosen options. The
// module is built from the same connector code as the program's module, which exports nothing
// of this.

#include "spreadsheet/calc_module.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kalvano::spreadsheet {

// What a cell holds, as read back from the office.
struct CellContent {
    enum class Kind { Empty, Text, Number, Formula };
    Kind kind = Kind::Empty;
    std::string text;   // the cell's shown text
    double number = 0;  // its value
    bool bold = false;
    std::string comment;  // the text of the cell's comment; empty when it has none
};

// One office of our own: started by start(), ended by end() or by the destructor.
class Office {
public:
    virtual ~Office() = default;
    // Starts the office (or attaches to one already listening on the pipe); false when it does
    // not answer within the time.
    virtual bool start(std::chrono::milliseconds timeout) = 0;
    // A new connector that reaches this office.
    virtual std::unique_ptr<Connector> connector() = 0;
    // The cell of a sheet (1 is the first) of the workbook open from `path`; nothing when no
    // such workbook is open or the cell cannot be read.
    virtual std::optional<CellContent> cell(const std::string& path, int sheet, const std::string& name) = 0;
    // How many documents are open from `path`.
    virtual int documentsOpenFrom(const std::string& path) = 0;
    // Whether the workbook open from `path` was opened read-only; nothing when none is open.
    virtual std::optional<bool> readOnly(const std::string& path) = 0;
    // Fills the first sheet of the workbook open from `path`, from A1 on, with one call on the
    // office over the connection this handle keeps (a yardstick for the exports' speed); false
    // when it cannot. All rows have the same number of values.
    virtual bool writeBlock(const std::string& path, const std::vector<std::vector<CellValue>>& rows) = 0;
    // Gives the cell of a sheet (1 is the first) of the workbook open from `path` a comment;
    // false when it cannot.
    virtual bool addComment(const std::string& path, int sheet, const std::string& name, const std::string& text) = 0;
    // Saves a new workbook (in the office's own format) at `path` whose Basic module `source`,
    // with a Sub Main, is bound to the document's load event; false when it cannot.
    virtual bool saveWorkbookRunningOnLoad(const std::string& path, const std::string& source) = 0;
    // Sets the office's macro security level (0, the lowest, runs every macro without asking;
    // 3 the highest); false when it cannot. Documents loaded from then on are checked against it.
    virtual bool setMacroSecurityLevel(int level) = 0;
    // The office's macro security level; nothing when it cannot be read.
    virtual std::optional<int> macroSecurityLevel() = 0;
    // Closes every open document without saving.
    virtual bool closeAll() = 0;
    // The process group of the office that start() started (signals to it reach the whole
    // office); 0 when it started none.
    virtual long processGroup() const = 0;
    // Ends the office: asks it to terminate, then kills what this handle started when it does
    // not go within a few seconds.
    virtual void end() = 0;
};

// The module's C entries; each hands out an object that the caller owns.
inline constexpr const char* kConnectorEntry = "kalvano_spreadsheet_connector_with";
using ConnectorEntry = Connector* (*)(const CalcOptions&);
inline constexpr const char* kOfficeEntry = "kalvano_spreadsheet_office";
using OfficeEntry = Office* (*)(const CalcOptions&);

}  // namespace kalvano::spreadsheet
