// The browser game on a phone-shaped page in headless Chromium: the menu, a match played with
// taps, touch rules, the page's lifecycle, the profile in browser storage and the address's options.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const { describe, it, before, after } = require("node:test");
const {
    ROOT, SITE, PROFILE_KEY, PHONE, openPhonePage, status, waitForStatus, buttonPosition,
    startPhoneSuite, stopPhoneSuite,
} = require("./support.js");

const SHOTS = path.resolve(process.env.GAME_SCREENSHOT_DIR || path.join(SITE, "screenshots"));
const FIRST_FRAME_BUDGET_MS = 1000;
const DOWNLOAD_BUDGET_BYTES = 1.5e6;
const { width: W, height: H } = PHONE.viewport;

let site, browser, menu;

before(async () => {
    ({ site, browser, menu } = await startPhoneSuite(SHOTS));
});

after(() => stopPhoneSuite(site, browser));

function at(objectPath) {
    return buttonPosition(menu, objectPath, W, H);
}

async function tap(page, point) {
    await page.touchscreen.tap(point.x, point.y);
}

async function openGame(query = "", options = {}) {
    const { context, page } = await openPhonePage(browser, options);
    await page.goto(site.url + query);
    return { context, page };
}

function storedProfile(page) {
    return page.evaluate((key) => JSON.parse(localStorage.getItem(key) || "null"), PROFILE_KEY);
}

// Plays with taps on the left and right halves of the upper screen, in turn, until `enough`.
async function fightUntil(page, description, enough, timeout = 90000) {
    const end = Date.now() + timeout;
    for (let i = 0; Date.now() < end; ++i) {
        const s = await status(page);
        if (enough(s)) return s;
        if (s.state === "GameOver") throw new Error(`the match was lost before ${description}: ${JSON.stringify(s)}`);
        await tap(page, { x: i % 2 ? W * 0.75 : W * 0.25, y: H * 0.35 });
        // A fifth of a second of the game's own frames between taps, however fast the page draws
        // (a software-drawn page on a loaded machine may show a dozen frames a second).
        const tapped = s.frame;
        for (let wait = 0; wait < 40; ++wait) {
            await page.waitForTimeout(50);
            if ((await status(page)).frame >= tapped + 12) break;
        }
    }
    throw new Error(`no ${description} in ${timeout / 1000} s: ${JSON.stringify(await status(page))}`);
}

describe("a match on a phone", () => {
    it("starts at the menu fast, plays with taps until enemies die, within the download budget", async (t) => {
        const { context, page } = await openGame();
        const downloads = [];
        page.on("response", (r) => downloads.push(new URL(r.url()).pathname));

        const shown = await waitForStatus(page, "the menu", (s) => s.scene === 0 && s.frame > 0);
        t.diagnostic(`first frame ${Math.round(shown.firstFrameMs)} ms after the page started loading`);
        assert.ok(shown.firstFrameMs > 0 && shown.firstFrameMs <= FIRST_FRAME_BUDGET_MS,
                  `first frame at ${shown.firstFrameMs} ms`);
        assert.equal(await page.locator("#loading").isVisible(), false, "the loading indicator stays up");

        // Everything the page fetched, gzipped as a server would send it.
        await page.reload();
        await waitForStatus(page, "the menu after a reload", (s) => s.scene === 0 && s.frame > 0);
        let total = 0;
        for (const name of new Set(downloads)) {
            const file = path.join(SITE, name === "/" ? "index.html" : name);
            if (fs.existsSync(file)) total += zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
        }
        t.diagnostic(`download ${total} bytes gzipped (${[...new Set(downloads)].join(", ")})`);
        assert.ok(total > 0 && total <= DOWNLOAD_BUDGET_BYTES, `download of ${total} bytes gzipped`);

        await page.waitForTimeout(500); // the menu's own animations settle
        await page.screenshot({ path: path.join(SHOTS, "web-menu.png") });

        await tap(page, at("Canvas/Main/Play"));
        await waitForStatus(page, "the match", (s) => s.scene === 1 && s.state === "Playing", 30000);
        const fought = await fightUntil(page, "kills", (s) => s.kills >= 2);
        assert.ok(fought.wave >= 1, `a match with kills is in a wave: ${JSON.stringify(fought)}`);
        await page.screenshot({ path: path.join(SHOTS, "web-match.png") });
        assert.deepEqual(page.errors, []);
        await context.close();
    });
});

describe("vibration", () => {
    it("the phone vibrates for the strikes that land in a match", async () => {
        const { context, page } = await openPhonePage(browser);
        // Headless Chromium has no vibrator: the page's calls are counted instead.
        await page.addInitScript(() => {
            window.vibrations = [];
            navigator.vibrate = (ms) => { window.vibrations.push(ms); return true; };
        });
        await page.goto(site.url);
        await waitForStatus(page, "the menu", (s) => s.scene === 0 && s.frame > 0);
        await tap(page, at("Canvas/Main/Play"));
        await waitForStatus(page, "the match", (s) => s.scene === 1 && s.state === "Playing", 30000);
        // One strike can fell several enemies in a row and pulses once: play on a kill at a time
        // until two strikes have landed.
        let vibrations = [];
        for (let kills = 2; vibrations.length < 2 && kills <= 8; ++kills) {
            await fightUntil(page, "kills", (s) => s.kills >= kills);
            vibrations = await page.evaluate(() => window.vibrations);
        }
        assert.ok(vibrations.length >= 2, `vibrations ${JSON.stringify(vibrations)}`);
        assert.ok(vibrations.every((ms) => ms > 0 && ms <= 1000), `vibrations ${JSON.stringify(vibrations)}`);
        assert.deepEqual(page.errors, []);
        await context.close();
    });
});

describe("the first interactive frame", () => {
    // The budget (0.5 s on the team's machine) is a figure for the README: a loaded machine must not
    // fail the suite, so only a generous bound is asserted here.
    it("is on the page's timeline and window.gameStatus, with text, and answers a tap at once", async (t) => {
        const { context, page } = await openPhonePage(browser);
        const lines = [];
        page.on("console", (m) => lines.push(m.text()));
        await page.goto(site.url);
        const s = await waitForStatus(page, "the first interactive frame", (s) => s.firstInteractiveMs > 0);
        const [main, ...marks] = await page.evaluate(() =>
            ["game-main", "game-first-frame", "game-interactive"].map(
                (n) => performance.getEntriesByName(n)[0]?.startTime));
        t.diagnostic(`game started ${Math.round(main)} ms, first frame ${Math.round(s.firstFrameMs)} ms, first ` +
                     `interactive frame ${Math.round(s.firstInteractiveMs)} ms after the page started loading`);
        assert.ok(main > 0 && main < s.firstFrameMs && s.firstFrameMs <= s.firstInteractiveMs &&
                  s.firstInteractiveMs < 5000, JSON.stringify({ main, ...s }));
        assert.deepEqual(marks, [s.firstFrameMs, s.firstInteractiveMs]);
        assert.deepEqual(lines.filter((l) => l.startsWith("font")), [], "the embedded atlas was refused");

        await tap(page, at("Canvas/Main/Play"));
        await waitForStatus(page, "the match after the first tap", (s) => s.scene === 1, 10000);
        assert.deepEqual(page.errors, []);
        await context.close();
    });
});

describe("touch", () => {
    it("counts the first finger only, never as a mouse press too, and starts the audio", async () => {
        // Any evaluate() from the test counts as a gesture, so the page itself reports the audio's
        // state before the first one, and counts mouse presses from the start.
        const { context, page } = await openPhonePage(browser);
        await page.addInitScript(() => {
            window.mousePresses = 0;
            document.addEventListener("mousedown", () => ++window.mousePresses, true);
            const watch = () => {
                const s = window.gameStatus;
                if (s && s.frame >= 3) console.log(`audio before any gesture: ${s.audio}`);
                else requestAnimationFrame(watch);
            };
            requestAnimationFrame(watch);
        });
        const before = page.waitForEvent("console", (m) => m.text().startsWith("audio before any gesture"));
        await page.goto(site.url);
        assert.equal((await before).text(), "audio before any gesture: suspended");

        // One finger rests on the sky; a second one on Play must not start the match.
        const cdp = await context.newCDPSession(page);
        const sky = { x: W * 0.08, y: H * 0.5, id: 1 };
        const play = { ...at("Canvas/Main/Play"), id: 2 };
        await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [sky] });
        await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [sky, play] });
        await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
        await waitForStatus(page, "audio running after the first touch", (s) => s.audio === "running", 5000);
        const frame = (await status(page)).frame;
        await waitForStatus(page, "a few frames", (s, from) => s.frame >= from + 5, 10000, frame);
        assert.equal((await status(page)).scene, 0, "a second finger pressed Play");

        // The same button under a single finger does.
        await tap(page, at("Canvas/Main/Play"));
        await waitForStatus(page, "the match", (s) => s.scene === 1);
        assert.equal(await page.evaluate(() => window.mousePresses), 0, "a touch also came as a mouse press");
        await context.close();
    });
});

describe("keys", () => {
    it("Escape pauses a match and resumes it, as the phone's back key does", async () => {
        const { context, page } = await openGame("?scene=1");
        await waitForStatus(page, "the match", (s) => s.scene === 1 && s.state === "Playing");
        await page.keyboard.press("Escape");
        await waitForStatus(page, "the pause", (s) => s.state === "Paused", 5000);
        await page.keyboard.press("Escape");
        await waitForStatus(page, "the match again", (s) => s.state === "Playing", 5000);
        await context.close();
    });
});

describe("the history's Back", () => {
    it("acts as the phone's back key in the game and the page stays", async () => {
        const { context, page } = await openGame("?scene=1");
        await waitForStatus(page, "the match", (s) => s.scene === 1 && s.state === "Playing");
        const address = page.url();
        await page.goBack();
        await waitForStatus(page, "the pause", (s) => s.state === "Paused", 5000);
        assert.equal(page.url(), address, "Back left the game's page");
        await page.goBack();
        await waitForStatus(page, "the match again", (s) => s.state === "Playing", 5000);
        assert.equal(page.url(), address);
        assert.ok(await page.evaluate(() => history.state && history.state.oneFingerFighter),
                  "no entry of the game's own stands in front of the page for the next Back");
        assert.deepEqual(page.errors, []);
        await context.close();
    });

    it("asks the exit question at the menu", async () => {
        const { context, page } = await openGame();
        await waitForStatus(page, "the menu", (s) => s.scene === 0 && s.frame > 0);
        await page.goBack();
        await waitForStatus(page, "the exit question", (s) => s.exitQuestion === true, 5000);
        await context.close();
    });
});

describe("the page's lifecycle", () => {
    const playing = (s) => s.scene === 1 && s.state === "Playing";

    // The speaker switch writes the profile without saving it; the desktop saves at exit, a page
    // has only its hiding and its closing to do it in.
    it("saves the profile when the page is hidden or closed", async () => {
        const { context, page } = await openGame();
        await waitForStatus(page, "the menu", (s) => s.scene === 0 && s.frame > 0);
        await page.waitForTimeout(300);
        const sound = async () => (await storedProfile(page)).Sound;
        assert.equal(await sound(), 1);

        await tap(page, at("Canvas/Main/SoundSwitch"));
        await page.waitForTimeout(300);
        await page.evaluate(() => {
            Object.defineProperty(document, "hidden", { value: true, configurable: true });
            Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
            document.dispatchEvent(new Event("visibilitychange"));
        });
        assert.equal(await sound(), 0, "hiding the page did not save the switch");
        await page.reload();
        await waitForStatus(page, "the menu after a reload", (s) => s.scene === 0 && s.frame > 0);
        await page.waitForTimeout(300);
        assert.equal(await sound(), 0, "the sound came back on after a reload");

        // On again, and the page closes (pagehide) without being hidden first.
        await tap(page, at("Canvas/Main/SoundSwitch"));
        await page.waitForTimeout(300);
        await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent("pagehide", { persisted: false })));
        assert.equal(await sound(), 1, "closing the page did not save the switch");
        await page.reload();
        await waitForStatus(page, "the menu after a reload", (s) => s.scene === 0 && s.frame > 0);
        await page.waitForTimeout(300);
        assert.equal(await sound(), 1);
        assert.deepEqual(page.errors, []);
        await context.close();
    });

    it("pauses and mutes a match when the page is hidden, and stays paused when it comes back", async () => {
        const { context, page } = await openGame("?scene=1");
        await waitForStatus(page, "the match", playing);
        const setHidden = (hidden) =>
            page.evaluate((h) => {
                Object.defineProperty(document, "hidden", { value: h, configurable: true });
                const state = h ? "hidden" : "visible";
                Object.defineProperty(document, "visibilityState", { value: state, configurable: true });
                document.dispatchEvent(new Event("visibilitychange"));
            }, hidden);
        await setHidden(true);
        let s = await status(page);
        assert.equal(s.state, "Paused");
        assert.equal(s.muted, true);
        await setHidden(false);
        await page.waitForTimeout(500);
        s = await status(page);
        assert.equal(s.state, "Paused", "the match went on by itself");
        assert.equal(s.muted, false);
        await context.close();
    });

    it("shows the turn-your-phone overlay and pauses while the window stands upright", async () => {
        const { context, page } = await openGame("?scene=1");
        await waitForStatus(page, "the match", playing);
        assert.equal(await page.locator("#turn").isVisible(), false);
        await page.setViewportSize({ width: H, height: W });
        const s = await waitForStatus(page, "portrait", (s) => s.portrait);
        assert.equal(s.state, "Paused");
        assert.equal(await page.locator("#turn").isVisible(), true);
        await page.setViewportSize({ width: W, height: H });
        await waitForStatus(page, "landscape", (s) => !s.portrait);
        assert.equal(await page.locator("#turn").isVisible(), false);
        // The canvas follows the window at the screen's density.
        const size = await page.evaluate(() => [canvas.width, canvas.height]);
        assert.deepEqual(size, [W * PHONE.deviceScaleFactor, H * PHONE.deviceScaleFactor]);
        await context.close();
    });
});

describe("the profile in browser storage", () => {
    it("keeps what the game saved across a reload", async () => {
        const { context, page } = await openGame();
        await waitForStatus(page, "the menu", (s) => s.scene === 0 && s.frame > 0);
        const first = await storedProfile(page);
        assert.ok(first && first.Coin > 0, `a first run's profile: ${JSON.stringify(first)}`);

        // Buy the next fighter with the starting coins: the game saves the wallet and the unlock.
        await tap(page, at("Canvas/Main/Next"));
        await page.waitForTimeout(300);
        await tap(page, at("Canvas/Main/Unlock"));
        await waitForStatus(page, "the purchase", (s, coins) => s.wallet < coins, 10000, first.Coin);
        const bought = await storedProfile(page);
        assert.equal(bought["1"], 1, `fighter 1 unlocked: ${JSON.stringify(bought)}`);

        await page.reload();
        const again = await waitForStatus(page, "the menu after a reload", (s) => s.scene === 0 && s.frame > 0);
        assert.equal(again.wallet, bought.Coin, "the wallet came back as saved");
        const kept = await storedProfile(page);
        assert.equal(kept["1"], 1);
        assert.equal(kept.profileInitialised, first.profileInitialised);
        await context.close();
    });

    it("sets a damaged profile aside under another key, names it in the log, and starts afresh", async () => {
        const { context, page } = await openGame();
        await waitForStatus(page, "the menu", (s) => s.frame > 0);
        const damages = [
            ["not JSON", '{"Coin": 5000,'],
            ["not an object", "[1, 2, 3]"],
            ["a value that is not a whole number", '{"Coin": 12.5, "HiScore": 3}'],
            ["a value past 32 bits", '{"Coin": 4294967296}'],
        ];
        for (const [index, [what, text]] of damages.entries()) {
            await page.evaluate(([key, value]) => localStorage.setItem(key, value), [PROFILE_KEY, text]);
            page.consoleLines.length = 0;
            await page.reload();
            const s = await waitForStatus(page, `a fresh start after ${what}`, (s) => s.frame > 0);
            const aside = `${PROFILE_KEY}.damaged-${index + 1}`;
            assert.equal(await page.evaluate((k) => localStorage.getItem(k), aside), text, `${what}: copy kept`);
            assert.ok(page.consoleLines.some((l) => l.includes(aside) && l.includes("fresh profile")),
                      `${what}: no log line names ${aside}: ${page.consoleLines.join(" | ")}`);
            const fresh = await storedProfile(page);
            assert.equal(fresh.profileInitialised, 1, `${what}: fresh profile ${JSON.stringify(fresh)}`);
            assert.equal(s.wallet, fresh.Coin);
        }
        await context.close();
    });

    it("plays on a profile in memory, saying so, where the page may keep nothing", async () => {
        const { context, page } = await openPhonePage(browser);
        await page.addInitScript(() => {
            Object.defineProperty(window, "localStorage", {
                get() {
                    throw new DOMException("storage is turned off", "SecurityError");
                },
            });
        });
        await page.goto(site.url);
        const s = await waitForStatus(page, "the menu", (s) => s.scene === 0 && s.frame > 0);
        assert.ok(s.wallet > 0, `a first run's wallet: ${JSON.stringify(s)}`);
        assert.ok(page.consoleLines.some((l) => l.includes("no profile can be kept in this browser")),
                  page.consoleLines.join(" | "));
        assert.deepEqual(page.errors, []);
        await context.close();
    });
});

describe("the address's options", () => {
    it("refuses bad ones with a message naming them", async () => {
        const cases = [
            ["?seed=abc", /--seed: expected a whole number/],
            ["?scene=banana", /--scene: expected a scene number/],
            ["?scenario=no_such_thing", /no scenario named "no_such_thing"/],
            ["?window=800x600", /window is a desktop option/],
            ["?speed=2", /unknown flag "--speed"/],
        ];
        const { context, page } = await openPhonePage(browser);
        for (const [query, message] of cases) {
            await page.goto(site.url + query);
            const box = page.locator("#message");
            await box.waitFor({ state: "visible", timeout: 10000 });
            assert.match(await box.textContent(), message, query);
            assert.equal(await page.locator("#loading").isVisible(), false, `${query}: still loading`);
        }
        await context.close();
    });

    it("plays the bot with ?autoplay&seed=7: past the menu and into the fight with no input", async () => {
        const { context, page } = await openGame("?autoplay&seed=7");
        await waitForStatus(page, "the bot's kills", (s) => s.scene === 1 && s.kills > 0, 90000);
        assert.deepEqual(page.errors, []);
        await context.close();
    });
});
