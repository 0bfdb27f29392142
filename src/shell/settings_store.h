#pragma once

#include <QString>

// The per-user settings store: a flat map of named text values. An absent
// value reads as the empty text.
QString readSetting(const QString& name);
void writeSetting(const QString& name, const QString& value);
// Takes the value out of the store; it then reads as the empty text.
void removeSetting(const QString& name);
// True when the store holds the value, empty or not.
bool holdsSetting(const QString& name);

// The yes/no values of the store. Each is read by its own rule, so the same
// word can mean different things under different names ("No" turns the
// no-connection question off but leaves the no-documents question on).
enum class Flag {
    FirstInstall,    // `1stinstall` exactly "1": this is the first run
    Advanced,        // `advanced` exactly "yes": advanced mode
    NoCaptions,      // `nocaptions` exactly "true": no toolbar captions in advanced mode
    UseProxy,        // `useproxy` upper-cased "YES": the proxy is in use
    HideServers,     // `hideservers` exactly "yes": unusable accounts are left out of the menus
    Sounds,          // `sounds` upper-cased anything but "NO": event sounds are on
    NoConnectionAsk, // `noconnectionask` upper-cased anything but "NO": the no-connection
                     // question is asked
    AskScan,         // `askscan` anything but exactly "no": the no-documents question is asked
};

// The name the flag is stored under.
QString flagName(Flag flag);
// What the stored text means for the flag.
bool flagIsOn(Flag flag, const QString& stored);
// Reads the flag from the store.
bool readFlag(Flag flag);
