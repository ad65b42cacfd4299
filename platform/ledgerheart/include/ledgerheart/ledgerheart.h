// Everything the system's code calls of the bookkeeping core, in one include.
#pragma once

#include <ledgerheart/asset_records.h>
#include <ledgerheart/asset_rule.h>
#include <ledgerheart/find_records.h>
#include <ledgerheart/lgr_period.h>
#include <ledgerheart/result_codes.h>
#include <ledgerheart/rule_classes.h>
#include <ledgerheart/save_classes.h>
#include <ledgerheart/set_classes.h>
#include <ledgerheart/set_records.h>
#include <ledgerheart/statement_records.h>
#include <ledgerheart/statement_rules.h>
#include <ledgerheart/sum_records.h>
#include <ledgerheart/sys_user.h>
#include <ledgerheart/tax_records.h>
#include <ledgerheart/tax_rule.h>
#include <ledgerheart/uty_db_hpr.h>
