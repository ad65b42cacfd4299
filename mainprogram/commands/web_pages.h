// The web pages the main program opens: the maker's sites, whose hosts are
// settings of the environment, and the paths and queries the pages expect.
//
// Hosts: LEDGORA_HOST_JOURNALHELP (the journal-entry help site),
// LEDGORA_HOST_MAKER (the maker's main site), LEDGORA_HOST_SUPPORT (its
// support site), LEDGORA_HOST_MEMBER (its member site) and
// LEDGORA_HOST_LEDGERSTORE (the electronic-ledger storage service); an unset
// value, or one with anything but letters, digits, ".", "-" and ":", gives
// the built-in host.
#pragma once

#include <cstdint>
#include <string>

enum class WebSite { JournalHelp, Maker, Support, Member, LedgerStore };

// "https://" + the site's host + `pathAndQuery`.
std::string WebPageUrl(WebSite site, const std::string& pathAndQuery);
// The `sim` value of the maker's pages: "lgrqvl" for application type 5 in
// clinic mode 1, else the base symbol, in lower case.
std::string PageVersionSymbol();
// The `ver` value: the version with every "." removed ("25.1.0" -> "2510").
std::string PageVersionDigits();
// The product FAQ and the terms of use (p_flg 9 for package style 1).
std::string FaqPageUrl();
std::string TermsPageUrl();
// An address the program may hand to the shell: an https:// address or
// "about:blank" (any letter case of the scheme).
bool IsOpenableAddress(const std::string& address);
// Opens the page with the shell; 0 opened, else message 10565 (owner: the
// main window) and 1.
int32_t OpenWebPage(const std::string& url);
