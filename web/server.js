// A small static server for the built game (build-web/): the browser tests start it on a free
// port of 127.0.0.1, and `scripts/play --web` runs it from the command line:
//
//   node web/server.js DIR [--host 127.0.0.1] [--port 8000]
"use strict";

const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");

const TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".css": "text/css; charset=utf-8",
    ".png": "image/png",
};

// Serves the files of `root` (never outside it); resolves to { url, close() } once listening.
async function serve(root, { host = "127.0.0.1", port = 0 } = {}) {
    root = path.resolve(root);
    const server = http.createServer((request, response) => {
        let name;
        try {
            name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        } catch {
            response.writeHead(400).end("bad address");
            return;
        }
        const file = path.join(root, name.endsWith("/") ? name + "index.html" : name);
        if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404).end("not found");
            return;
        }
        response.writeHead(200, {
            "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
            "Cache-Control": "no-store",
        });
        fs.createReadStream(file).pipe(response);
    });
    await new Promise((resolve, reject) => {
        server.once("error", reject);
        server.listen(port, host, resolve);
    });
    const bound = server.address();
    return {
        url: `http://${bound.family === "IPv6" ? `[${bound.address}]` : bound.address}:${bound.port}/`,
        port: bound.port,
        close: () =>
            new Promise((resolve) => {
                server.closeAllConnections();
                server.close(resolve);
            }),
    };
}

module.exports = { serve };

if (require.main === module) {
    const args = process.argv.slice(2);
    const options = { host: "127.0.0.1", port: 8000 };
    let root = null;
    for (let i = 0; i < args.length; ++i) {
        if (args[i] === "--host" && i + 1 < args.length) options.host = args[++i];
        else if (args[i] === "--port" && i + 1 < args.length) options.port = Number(args[++i]);
        else if (!root && !args[i].startsWith("--")) root = args[i];
        else {
            console.error(`server.js: unknown argument "${args[i]}"`);
            console.error("usage: node web/server.js DIR [--host 127.0.0.1] [--port 8000]");
            process.exit(2);
        }
    }
    if (!root || !Number.isInteger(options.port) || options.port < 0 || options.port > 65535) {
        console.error("usage: node web/server.js DIR [--host 127.0.0.1] [--port 8000]");
        process.exit(2);
    }
    serve(root, options).then(
        (site) => console.log(`serving ${root} at ${site.url} (Ctrl-C stops it)`),
        (e) => {
            console.error(`server.js: cannot listen on ${options.host}:${options.port}: ${e.message}`);
            process.exit(1);
        },
    );
}
