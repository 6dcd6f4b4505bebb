// What every browser test needs: the built game served on 127.0.0.1 by a small server of the
// test's own, Debian's Chromium started headless with software WebGL, a phone-shaped page, and
// where the menu's buttons are on it.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");
const { serve } = require("../server.js");

const ROOT = path.resolve(__dirname, "../..");
const SITE = path.resolve(process.env.GAME_WEB_DIR || path.join(ROOT, "build-web"));
const PROFILE_KEY = "one-finger-fighter/profile";

// A phone held sideways (the size of a common 6.1" one), with touch.
const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// Serves SITE on a free port of 127.0.0.1; close() stops it.
function serveSite() {
    return serve(SITE);
}

// The chromium on PATH, or the one CHROMIUM names.
function findChromium() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const dir of (process.env.PATH || "").split(path.delimiter)) {
        for (const name of ["chromium", "chromium-browser"]) {
            const candidate = path.join(dir, name);
            try {
                fs.accessSync(candidate, fs.constants.X_OK);
                return candidate;
            } catch {}
        }
    }
    return null;
}

// Headless, offline and quiet, with a fresh profile folder (Playwright makes and removes one for
// every launch). Audio needs a gesture, as on a phone (headless Chromium would otherwise let any
// page play), so the tests see the game wait for one.
async function launchChromium() {
    const executablePath = findChromium();
    if (!executablePath) throw new Error("no chromium on PATH (set CHROMIUM to its path)");
    const args = [
        "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync",
        // WebGL drawn in software: the test machines have no graphics card.
        "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
        "--autoplay-policy=document-user-activation-required",
    ];
    // Chromium refuses to start as root with its sandbox; nobody else needs it turned off.
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    return chromium.launch({ executablePath, headless: true, args });
}

// A new phone-shaped page (its own storage) whose console lines and script errors are kept.
async function openPhonePage(browser, options = {}) {
    const context = await browser.newContext({ ...PHONE, ...options });
    const page = await context.newPage();
    page.consoleLines = [];
    page.errors = [];
    page.on("console", (m) => page.consoleLines.push(m.text()));
    page.on("pageerror", (e) => page.errors.push(e.message));
    return { context, page };
}

function status(page) {
    return page.evaluate(() => window.gameStatus || null);
}

// Waits until `test(gameStatus, arg)` holds in the page (the test runs there: it sees only its
// arguments); fails with the last status seen.
async function waitForStatus(page, description, test, timeout = 30000, arg = null) {
    try {
        await page.waitForFunction(
            ([source, value]) => window.gameStatus && new Function(`return (${source})`)()(window.gameStatus, value),
            [test.toString(), arg],
            { timeout, polling: 50 },
        );
    } catch (e) {
        throw new Error(`waiting for ${description}: ${e.message.split("\n")[0]}; last status ` +
                        `${JSON.stringify(await status(page))}; page errors ${JSON.stringify(page.errors)}`);
    }
    return status(page);
}

// The scene files allow // comments; strings may hold "//" (addresses), so strip outside them only.
function readSceneFile(name) {
    const text = fs.readFileSync(path.join(ROOT, "assets/scenes", name), "utf8");
    let out = "";
    for (let i = 0, inString = false; i < text.length; ++i) {
        const c = text[i];
        if (inString) {
            out += c;
            if (c === "\\") out += text[++i];
            else if (c === '"') inString = false;
        } else if (c === '"') {
            inString = true;
            out += c;
        } else if (c === "/" && text[i + 1] === "/") {
            while (i < text.length && text[i] !== "\n") ++i;
            out += "\n";
        } else {
            out += c;
        }
    }
    return JSON.parse(out);
}

// Where a scene's button (by object path, "Canvas/Main/Play") is on a page of `width`x`height`
// CSS pixels with no safe-area insets: the game's picture keeps 16:9 to 21:9 in the middle of the
// window and its widgets hang from anchors, with offsets in 1080-high design pixels.
function buttonPosition(scene, objectPath, width, height) {
    let objects = scene.objects;
    let found = null;
    for (const name of objectPath.split("/")) {
        found = (objects || []).find((o) => o.name === name);
        if (!found) throw new Error(`no object "${objectPath}" in the scene (stopped at "${name}")`);
        objects = found.children;
    }
    const button = (found.components || []).find((c) => c.type === "Button" || c.type === "Toggle");
    if (!button) throw new Error(`"${objectPath}" has no Button`);
    const aspect = Math.min(Math.max(width / height, 16 / 9), 21 / 9);
    const pictureWidth = Math.min(width, height * aspect);
    const pictureHeight = pictureWidth / aspect;
    const left = (width - pictureWidth) / 2, top = (height - pictureHeight) / 2;
    const scale = pictureHeight / 1080;
    const [ax, ay] = button.anchor || [0.5, 0.5];
    const [ox, oy] = button.offset || [0, 0];
    return {
        x: left + ax * pictureWidth + ox * scale,
        y: top + pictureHeight - (ay * pictureHeight + oy * scale),
    };
}

// What a test file on the phone page starts with: the built site served, Chromium started and the
// menu's scene read (with `shots`, the screenshot folder made too). stopPhoneSuite closes both.
async function startPhoneSuite(shots) {
    assert.ok(fs.existsSync(path.join(SITE, "game.wasm")), `no build in ${SITE}: run scripts/build-web first`);
    const menu = readSceneFile("menu.json");
    const site = await serveSite();
    const browser = await launchChromium();
    if (shots) fs.mkdirSync(shots, { recursive: true });
    return { site, browser, menu };
}

async function stopPhoneSuite(site, browser) {
    await browser?.close();
    await site?.close();
}

module.exports = {
    ROOT, SITE, PROFILE_KEY, PHONE,
    serveSite, findChromium, launchChromium, openPhonePage, status, waitForStatus, readSceneFile, buttonPosition,
    startPhoneSuite, stopPhoneSuite,
};
