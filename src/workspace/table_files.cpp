// Creating tables from the schema columns and reading their fields back.
#include "table_files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <win32/file_names.h>
#include <win32/path.h>
#include <win32/regular_file.h>
#include <xbase/xbase.h>

#include "desktop/app_globals.h"
#include "shared/exceptions.h"
#include "shared/message_catalog.h"
#include "field_types.h"
#include "lb_collection.h"
#include "table_structure_dialog.h"
#include "trim.h"
#include "workspace/workspace_globals.h"

namespace vintor {

namespace {

// A field of a damaged table can come back with the NUL byte as its type.
// Written, that letter would end the schema list and silently drop the
// fields after it, so such a schema is not written at all.
bool everyTypeWritable() {
    return std::none_of(schemaFieldTypes.begin(), schemaFieldTypes.end(),
                        [](const std::string& word) { return typeLetter(word) == '\0'; });
}

xb::xbInt16 low16(int value) { return static_cast<xb::xbInt16>(static_cast<std::uint16_t>(value)); }

bool fileReadable(const std::string& path) {
    std::FILE* file = win32::fopenRegularFile(path.c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

bool askYes(std::uint32_t message) {
    return messageBoxRect(TRect(10, 7, 60, 19), getMessage(message).c_str(), mfError | mfYesButton | mfNoButton) ==
           cmYes;
}

std::vector<xb::xbSchema> schemaRecords() {
    std::vector<xb::xbSchema> records(schemaFieldNames.size() + 1);
    std::memset(records.data(), 0, records.size() * sizeof(xb::xbSchema));
    for (std::size_t i = 0; i < schemaFieldNames.size(); ++i) {
        xb::xbSchema& record = records[i];
        record.cType = typeLetter(schemaFieldTypes[i]);
        record.iFieldLen = low16(std::atoi(schemaFieldLengths[i].c_str()));
        record.iNoOfDecs = low16(std::atoi(schemaFieldDecimals[i].c_str()));
        const std::string& name = schemaFieldNames[i];
        std::memcpy(record.cFieldName, name.data(), std::min(name.size(), xb::kFieldNameChars));
    }
    return records;
}

void showCreatedTables(const std::vector<std::string>& createdTables) {
    TListBox* list = catalogLists[0];
    if (!list)
        return;
    auto* items = new LB_Collection(10, 10);
    for (const std::string& name : createdTables)
        items->insert(newStr(name.c_str()));
    catalogItems[0] = items;
    list->newList(items);
}

void clearSchemaColumns() {
    schemaFieldNames.clear();
    schemaFieldTypes.clear();
    schemaFieldLengths.clear();
    schemaFieldDecimals.clear();
}

[[noreturn]] void fieldLengthFailed(std::uint32_t reason) {
    throw VN_Exception_DataBase(getMessage(msgFieldLengthError) + getMessage(reason), 1, 1);
}

} // namespace

std::string listedTableName(const std::string& name) {
    return win32::hasTableSuffix(name) ? name.substr(0, name.size() - 4) : name;
}

std::string tableFilePath(const std::string& fileName) {
    return win32::resolveTablePath(win32::pathInDirectory(dataPath, win32::fileSystemName(fileName)));
}

void writeTable(ConsoleApplication::VN_dBaseNewFile& dialog) {
    if (schemaFieldNames.empty())
        throw VN_Exception_DataBaseWarning(getMessage(msgNoFields), 1, 1);

    strnzcpy(dialog.selectedText, inputText(dialog.fileNameInput).c_str(), sizeof dialog.selectedText);
    tableFileName = trim(dialog.selectedText);
    if (tableFileName.empty())
        throw VN_Exception_DataBaseWarning(getMessage(msgNameMissing), 1, 1);
    // Refused before the question whether to replace an existing table,
    // since a Yes could not be carried out.
    if (!everyTypeWritable())
        throw VN_Exception_DataBaseWarning(getMessage(msgCreateTableFailed), 1, 1);

    const std::string fileName = win32::hasTableSuffix(tableFileName) ? tableFileName : tableFileName + ".dbf";
    if (fileReadable(tableFilePath(fileName)) && !askYes(msgTableExists))
        return;

    std::vector<xb::xbSchema> records = schemaRecords();

    if (currentTable) {
        currentTable->Close();
        delete currentTable;
    }
    currentTable = new xb::xbDbf4(xbaseContext);

    const xb::xbInt16 rc = currentTable->CreateTable(xb::xbString(win32::fileSystemName(tableFileName)),
                                                     xb::xbString(tableFileName),
                                                     records.data(), xb::XB_OVERLAY, xb::XB_MULTI_USER);
    // A refused schema is a warning: the dialog stays open for the correction.
    if (static_cast<std::uint16_t>(rc) != 0)
        throw VN_Exception_DataBaseWarning(getMessage(msgCreateTableFailed), 1, 1);

    const std::string listed = listedTableName(tableFileName);
    auto& created = dialog.createdTables;
    if (std::find(created.begin(), created.end(), listed) != created.end() && askYes(msgTableListed))
        return;
    created.push_back(listed);
    showCreatedTables(created);
}

void readTableFields(const std::string& text) {
    clearSchemaColumns();

    const std::string fileName = text + ".dbf";
    if (!fileReadable(tableFilePath(fileName)))
        throw VN_Exception_DataBaseWarning(getMessage(msgTableMissing), 1, 1);

    if (!currentTable)
        currentTable = new xb::xbDbf4(xbaseContext);
    else
        currentTable->Close();

    currentTable->Open(xb::xbString(win32::fileSystemName(fileName)), xb::xbString(fileName));

    const xb::xbInt32 count = currentTable->GetFieldCnt();
    for (xb::xbInt32 i = 0; i < count; ++i) {
        xb::xbString name;
        currentTable->GetFieldName(i, name);
        schemaFieldNames.push_back(name.str());

        char letter = 0;
        currentTable->GetFieldType(i, letter);
        schemaFieldTypes.push_back(typeWord(letter));

        xb::xbInt16 length = 0;
        switch (static_cast<std::uint16_t>(currentTable->GetFieldLen(i, length))) {
        case static_cast<std::uint16_t>(xb::XB_INVALID_DATA):
            fieldLengthFailed(msgFieldLengthRc302);
        case static_cast<std::uint16_t>(xb::XB_INVALID_FIELD_NO):
            fieldLengthFailed(msgFieldLengthRc301);
        case static_cast<std::uint16_t>(xb::XB_INVALID_FIELD_NAME):
            fieldLengthFailed(msgFieldLengthRc303);
        case static_cast<std::uint16_t>(xb::XB_INVALID_FIELD_TYPE):
            fieldLengthFailed(msgFieldLengthRc300);
        default:
            break;
        }
        schemaFieldLengths.push_back(std::to_string(length));
        // The real decimals, so that re-creating the table keeps N 8.2.
        xb::xbInt16 decimals = 0;
        currentTable->GetFieldDecimal(i, decimals);
        schemaFieldDecimals.push_back(std::to_string(decimals));
    }

    currentTable->Close();
    // The name input holds 63 characters. A name too long for it with its
    // suffix goes in without: cut, the suffix would become part of another
    // table's name, and the create would write that table beside this one.
    const bool fits = fileName.size() < ConsoleApplication::VN_dBaseNewFile::textSize;
    openTableStructureDialog(fits ? fileName : text, -1);
}

} // namespace vintor
