#!/usr/bin/env node
// The client library is built as a Node.js addon and is linked to bind every symbol at load time, so it cannot be
// opened outside Node until something defines the napi_* functions that it imports. It never calls them when driven
// through its C interface; each stand-in written here only answers with an error.
//   write_napi_stubs.js LIBRARY OUTPUT.c
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");

const [library, output] = process.argv.slice(2);
if (!library || !output) {
    console.error("usage: write_napi_stubs.js LIBRARY OUTPUT.c");
    process.exit(2);
}
const names = execFileSync("nm", ["-D", "--undefined-only", library], { encoding: "utf8" })
    .split("\n")
    .map((line) => line.trim().split(/\s+/).pop())
    .filter((name) => /^napi_\w+$/.test(name))
    .sort();
if (names.length === 0)
    throw new Error(`${library} imports no napi_* symbol`);
const genericFailure = 9;
const text = ["// Written by write_napi_stubs.js; do not edit.", ""];
for (const name of names)
    text.push(`int ${name}(void) { return ${genericFailure}; }`);
fs.writeFileSync(output, text.join("\n") + "\n");
