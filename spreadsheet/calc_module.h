#pragma once
// What the spreadsheet module offers beyond the program's own connector, in plain C++ (no UNO):
// a connector with chosen options, and an office handle that starts and ends a Calc of its own
// and reads cells back. Tests and benchmarks use them to run Calc headless with a private
// profile; the program itself only calls kModuleEntry.

#include "base/sheet/spreadsheet.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kalvano::spreadsheet {

struct CalcOptions {
    // The office program to start; empty: the soffice of the office the module was built for.
    std::string soffice;
    // The name of the pipe on which the office accepts us; empty: the program's own name.
    std::string pipeName;
    // A folder for a user profile of its own; empty: the user's own profile.
    std::string profileFolder;
    // Without any window (for tests and machines without a display).
    bool headless = false;
    // Only attach to an office that already answers; never start one.
    bool attachOnly = false;
    // When set, the longest any call waits for the office (the attach included), below the
    // limit the caller gives.
    std::chrono::milliseconds timeLimit{0};
};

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
    // Closes every open document without saving.
    virtual bool closeAll() = 0;
    // The process group of the office that start() started (signals to it reach the whole
    // office); 0 when it started none.
    virtual long processGroup() const = 0;
    // Ends the office: asks it to terminate, then kills what this handle started when it does
    // not go within a few seconds.
    virtual void end() = 0;
};

// C entries besides kModuleEntry; each hands out an object that the caller owns.
inline constexpr const char* kConnectorEntry = "kalvano_spreadsheet_connector_with";
using ConnectorEntry = Connector* (*)(const CalcOptions&);
inline constexpr const char* kOfficeEntry = "kalvano_spreadsheet_office";
using OfficeEntry = Office* (*)(const CalcOptions&);

}  // namespace kalvano::spreadsheet
