// The tutorial in a phone's browser, by touch: a new player opens it from the menu's TUTORIAL button
// and plays it through by touching where the hand points (read from window.gameStatus, as a player
// follows the hand), with a touch on the wrong half in the middle, to the finish panel; and the bot
// plays it through by itself (?scene=2&autoplay).
"use strict";

const assert = require("node:assert/strict");
const path = require("node:path");
const { describe, it, before, after } = require("node:test");
const {
    SITE, PHONE, openPhonePage, status, waitForStatus, buttonPosition, startPhoneSuite, stopPhoneSuite,
} = require("./support.js");

const SHOTS = path.resolve(process.env.GAME_SCREENSHOT_DIR || path.join(SITE, "screenshots"));
const { width: W, height: H } = PHONE.viewport;
const ASKS = ["tap", "skill"];

let site, browser, menu;

before(async () => {
    ({ site, browser, menu } = await startPhoneSuite(SHOTS));
});

after(() => stopPhoneSuite(site, browser));

async function touch(page, point) {
    await page.touchscreen.tap(point.x, point.y);
}

// The next thing the tutorial asks for, or its end.
function nextAsk(page) {
    return waitForStatus(page, "the tutorial to ask for a touch or finish",
                         (s, asks) => asks.includes(s.tutorial) || s.tutorial === "finished", 30000, ASKS);
}

// A touch is taken once the tutorial stops asking for it; one that is not taken within half a
// second (it came between two frames' reading) is made again by the caller.
function taken(page, asked) {
    return waitForStatus(page, "the touch to be taken",
                         (s, a) => s.tutorial !== a.tutorial || s.frame > a.frame + 30, 10000, asked);
}

describe("the tutorial on a phone", () => {
    it("opens from the menu's TUTORIAL button and plays through by touch to the finish panel", async () => {
        const { context, page } = await openPhonePage(browser);
        await page.goto(site.url);
        await waitForStatus(page, "the menu", (s) => s.scene === 0 && s.frame > 0);
        await page.waitForTimeout(300);
        await touch(page, buttonPosition(menu, "Canvas/Main/Tutorial", W, H));
        await waitForStatus(page, "the tutorial", (s) => s.scene === 2 && typeof s.tutorial === "string");
        const density = await page.evaluate(() => window.devicePixelRatio);

        let taps = 0, skills = 0, missed = false;
        for (let s = await nextAsk(page); s.tutorial !== "finished"; s = await nextAsk(page)) {
            // window.gameStatus gives drawable pixels; the page is touched in CSS pixels.
            const hand = { x: s.handX / density, y: s.handY / density };
            assert.ok(hand.x > 0 && hand.x < W && hand.y > 0 && hand.y < H, `the hand is off the page: ${JSON.stringify(s)}`);
            if (s.tutorial === "tap" && taps === 2 && !missed) {
                missed = true;
                await touch(page, { x: W - hand.x, y: hand.y });
                await page.waitForTimeout(500);
                assert.equal((await status(page)).tutorial, "tap", "a touch on the wrong half is not taken");
                continue;
            }
            await touch(page, hand);
            const after = await taken(page, s);
            if (after.tutorial !== s.tutorial) s.tutorial === "tap" ? ++taps : ++skills;
            assert.ok(taps + skills < 40, "the tutorial never ends");
        }
        assert.ok(missed, "no touch on the wrong half was tried");
        assert.ok(taps >= 4, `${taps} taps taken`);
        assert.ok(skills >= 1, "the last enemy is beaten with the skill button");
        const finished = await status(page);
        assert.equal(finished.scene, 2);
        assert.equal(finished.handX, -1, "nothing is asked once it is over");
        await page.waitForTimeout(300);
        await page.screenshot({ path: path.join(SHOTS, "web-tutorial.png") });
        assert.deepEqual(page.errors, []);
        await context.close();
    });

    it("plays through by the bot with ?scene=2&autoplay: to the finish panel with no input", async () => {
        const { context, page } = await openPhonePage(browser);
        await page.goto(`${site.url}?scene=2&autoplay`);
        await waitForStatus(page, "the tutorial", (s) => s.scene === 2 && typeof s.tutorial === "string");
        await waitForStatus(page, "the bot to finish the tutorial", (s) => s.tutorial === "finished", 120000);
        assert.equal((await status(page)).handX, -1, "nothing is asked once it is over");
        assert.deepEqual(page.errors, []);
        await context.close();
    });
});
