#!/usr/bin/env node
// Writes one .proto file from the message descriptions that protobuf-es generated into the client library's
// JavaScript half (its proto/*_pb.js), since the package ships no .proto of its own.
//   write_proto.js PROTO_FOLDER OUTPUT.proto
// Required fields are written optional: the bytes on the wire are the same, and a missing one then fails nothing.
"use strict";

const fs = require("fs");
const path = require("path");
const Module = require("module");

const [folder, output] = process.argv.slice(2);
if (!folder || !output) {
    console.error("usage: write_proto.js PROTO_FOLDER OUTPUT.proto");
    process.exit(2);
}

// Stands in for @bufbuild/protobuf: the generated files only describe their types through these calls.
const types = new Map();
const recorder = {
    makeEnum(typeName, values) {
        const type = { kind: "enum", typeName, values };
        types.set(typeName, type);
        return type;
    },
    makeMessageType(typeName, fields) {
        const type = { kind: "message", typeName, fields };
        types.set(typeName, type);
        return type;
    },
    getEnumType: (type) => type,
};
const resolve = Module._resolveFilename;
Module._resolveFilename = function (request, ...rest) {
    return request === "@bufbuild/protobuf" ? request : resolve.call(this, request, ...rest);
};
require.cache["@bufbuild/protobuf"] = { id: "@bufbuild/protobuf", loaded: true, exports: { proto2: recorder } };

for (const file of fs.readdirSync(folder).filter((name) => name.endsWith("_pb.js")).sort())
    require(path.resolve(folder, file));

const scalars = {
    1: "double", 2: "float", 3: "int64", 4: "uint64", 5: "int32", 6: "fixed64", 7: "fixed32", 8: "bool", 9: "string",
    12: "bytes", 13: "uint32", 15: "sfixed32", 16: "sfixed64", 17: "sint32", 18: "sint64",
};
const scalar = (number) => {
    if (!scalars[number])
        throw new Error(`unknown scalar type ${number}`);
    return scalars[number];
};
const typeOf = (field) => {
    switch (field.kind) {
    case "scalar": return scalar(field.T);
    case "enum":
    case "message": return "." + field.T.typeName;
    case "map": return `map<${scalar(field.K)}, ${typeOf(field.V)}>`;
    }
    throw new Error(`unknown field kind ${field.kind}`);
};

const packageName = [...types.keys()][0].split(".").slice(0, -1).join(".");
const localName = (typeName) => typeName.slice(typeName.lastIndexOf(".") + 1);
const childrenOf = (parent) => [...types.values()].filter((type) => type.typeName.slice(0, type.typeName.lastIndexOf(".")) === parent);

function write(type, indent) {
    const lines = [];
    if (type.kind === "enum") {
        lines.push(`${indent}enum ${localName(type.typeName)} {`);
        for (const value of type.values)
            lines.push(`${indent}  ${value.name} = ${value.no};`);
        lines.push(`${indent}}`);
        return lines;
    }
    lines.push(`${indent}message ${localName(type.typeName)} {`);
    const fields = typeof type.fields === "function" ? type.fields() : type.fields;
    const oneofs = new Map();
    for (const field of fields) {
        if (field.oneof) {
            if (!oneofs.has(field.oneof))
                oneofs.set(field.oneof, []);
            oneofs.get(field.oneof).push(field);
            continue;
        }
        const label = field.kind === "map" ? "" : field.repeated ? "repeated " : "optional ";
        const packed = field.repeated && field.packed ? " [packed = true]" : "";
        lines.push(`${indent}  ${label}${typeOf(field)} ${field.name} = ${field.no}${packed};`);
    }
    for (const [name, members] of oneofs) {
        lines.push(`${indent}  oneof ${name} {`);
        for (const field of members)
            lines.push(`${indent}    ${typeOf(field)} ${field.name} = ${field.no};`);
        lines.push(`${indent}  }`);
    }
    for (const child of childrenOf(type.typeName))
        lines.push(...write(child, indent + "  "));
    lines.push(`${indent}}`);
    return lines;
}

const text = [`// Written by write_proto.js from the generated JavaScript; do not edit.`, `syntax = "proto2";`,
    `package ${packageName};`, `option optimize_for = LITE_RUNTIME;`, ""];
for (const type of childrenOf(packageName))
    text.push(...write(type, ""), "");
fs.writeFileSync(output, text.join("\n"));
