#pragma once
// Brings the parameters database of an existing working directory to the
// shipped configuration of the staged one, keeping what the user made.
//
// A working directory is made once from the staging folder and never
// replaced, so a newer build's configuration reaches it only here. In one
// transaction: the tables the file lacks are made as shipped; the rows of
// earlier shipped configurations are moved to their present form (the
// bikes' sub-devices 5 and 6 became 3 and 28, the setting of the current
// sub-device following them; the pedal counters joined the rider's group);
// then every shipped row whose key the file lacks is added. A row that is
// there already is never replaced nor removed: settings keep their values,
// and the user's own rows and edits stay. Running it again changes nothing.
//
// The key of a row: the Name of a settings row (in any case); otherwise the
// table's first column, with SubDeviceType when the table has one (shipped
// ids repeat across the bikes) or, when that is the first column, the
// second. The version row is left as it is.

#include <filesystem>

class MkdbUpgrader {
public:
    // Both files keyed with the parameters password. Throws MkdbError;
    // then the working file is as it was.
    static void Upgrade(const std::filesystem::path& shipped, const std::filesystem::path& working);
};
