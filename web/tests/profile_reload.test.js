// The profile in browser storage when the page goes in the middle of saving: shop sales tapped one
// after another while the page is reloaded right after (or right before) one of the profile's
// writes, and nothing the page would write later lands. Each time the game comes back on the menu
// with a whole profile: every coin spent is in the goods it bought, nothing is set aside as damaged.
"use strict";

const assert = require("node:assert/strict");
const { describe, it, before, after } = require("node:test");
const {
    SITE, PROFILE_KEY, PHONE, openPhonePage, waitForStatus, buttonPosition, startPhoneSuite,
    stopPhoneSuite,
} = require("./support.js");

const { width: W, height: H } = PHONE.viewport;
const WALLET = 100000;
// What the shop's goods cost above the first run's stock (5 weapons, 1 health and 1 mana item,
// health level 4): the profile is whole when the wallet and these add up to WALLET.
const SPENT = (p) =>
    ((p.Item - 5) / 10) * 150 + (p.numItemHealth - 1) * 100 + (p.numItemMana - 1) * 100 +
    ({ 4: 0, 5: 5000, 6: 15000 })[p.characterHealth];
const SALES = ["Canvas/Shop/BuyItem", "Canvas/Shop/BuyHealth", "Canvas/Shop/BuyMana", "Canvas/Shop/Upgrade"];

let site, browser, menu;

before(async () => {
    ({ site, browser, menu } = await startPhoneSuite());
});

after(() => stopPhoneSuite(site, browser));

// The page dies at the profile write that sessionStorage's "dieAt" names, counted from when it is
// set: with "keep" that write lands and the page goes at once; with "drop" the page goes just
// before it. Either way no later write of that page lands (its pagehide save neither): what the
// next page finds is what storage held at that moment.
function dyingStorage(key) {
    const realSet = Storage.prototype.setItem;
    let writes = 0, gone = false;
    Storage.prototype.setItem = function (name, value) {
        if (gone) return;
        const plan = this === localStorage && name === key ? sessionStorage.getItem("dieAt") : null;
        if (!plan) return realSet.call(this, name, value);
        const [at, how] = plan.split(":");
        if (++writes < Number(at)) return realSet.call(this, name, value);
        gone = true;
        if (how === "keep") realSet.call(this, name, value);
        sessionStorage.removeItem("dieAt");
        location.reload();
    };
}

async function stored(page) {
    return page.evaluate((key) => {
        const aside = Object.keys(localStorage).filter((k) => k.includes(".damaged-"));
        return { text: localStorage.getItem(key), aside };
    }, PROFILE_KEY);
}

async function tap(page, objectPath) {
    const p = buttonPosition(menu, objectPath, W, H);
    await page.touchscreen.tap(p.x, p.y);
    await page.waitForTimeout(200);
}

describe("a reload in the middle of saving", () => {
    it("always finds a whole profile, whichever write the page went at", async () => {
        const { context, page } = await openPhonePage(browser);
        await context.addInitScript(
            ([key, wallet]) => {
                if (localStorage.getItem(key) === null)
                    localStorage.setItem(key, JSON.stringify({ firstTime: 0, profileInitialised: 1, Coin: wallet }));
            },
            [PROFILE_KEY, WALLET],
        );
        await context.addInitScript(dyingStorage, PROFILE_KEY);
        await page.goto(site.url);
        let seen = 0;
        const plans = ["1:keep", "2:drop", "3:keep", "1:drop", "4:keep", "2:keep", "3:drop", "5:keep"];
        for (const [round, plan] of plans.entries()) {
            const s = await waitForStatus(page, `the menu (round ${round})`, (s) => s.scene === 0 && s.frame > 0);
            await page.waitForTimeout(300);
            const { text, aside } = await stored(page);
            let profile;
            assert.doesNotThrow(() => (profile = JSON.parse(text)), `round ${round}: unreadable profile ${text}`);
            assert.deepEqual(aside, [], `round ${round}: a profile was set aside as damaged`);
            assert.equal(profile.Coin + SPENT(profile), WALLET, `round ${round}: not whole: ${text}`);
            assert.equal(s.wallet, profile.Coin, `round ${round}: the game plays the stored wallet`);
            assert.ok(WALLET - profile.Coin >= seen, `round ${round}: an earlier state than one already met`);
            seen = WALLET - profile.Coin;

            await page.evaluate((p) => sessionStorage.setItem("dieAt", p), plan);
            let went = false;
            const reloaded = page.waitForEvent("framenavigated", { timeout: 30000 }).then(() => (went = true));
            try {
                await tap(page, "Canvas/Main/Buttons/Shop");
                for (let i = 0; i < 24 && !went; ++i) await tap(page, SALES[i % SALES.length]);
            } catch {
                // the page went while a tap was on its way
            }
            await reloaded;
        }
        assert.ok(seen > 0, "the sales reached storage");
        assert.deepEqual(page.errors, []);
        await context.close();
    });
});
