package palmreed.smsPack;

import java.nio.charset.StandardCharsets;
import java.util.Arrays;
import java.util.List;

// Drives the bridge both ways on a real VM: the game's requests must arrive as static calls of
// JniTestHelper, and the host's native entries must reach the game. Exits non-zero on a failure.
public class JniRoundTrip {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        }
    }

    public static void main(String[] args) {
        String contentDir = args[0];
        String saveDir = args[1];
        System.loadLibrary("zombie_jni");
        System.loadLibrary("zombie_jni_testdriver");

        check(GameDriver.boot(contentDir, saveDir), "the game's data loads");

        // Game -> host: every advertisement request becomes setSMS(100 + n); the hub's back key
        // becomes QuitGame(1).
        JniTestHelper.calls.clear();
        GameDriver.requestAdvertisement(0);
        GameDriver.requestAdvertisement(3);
        GameDriver.requestAdvertisement(120);
        GameDriver.pressBackInHub();
        List<String> expected = Arrays.asList("setSMS 100", "setSMS 103", "setSMS 220", "QuitGame 1");
        check(JniTestHelper.calls.equals(expected), "static calls " + JniTestHelper.calls + ", expected " + expected);

        // A method the host does not have: nothing happens and no exception is left pending
        // (a pending one would be thrown here, on return from the native call).
        GameDriver.callHostMethod("noSuchMethod", 7);
        GameDriver.requestAdvertisement(1);
        check(JniTestHelper.calls.get(JniTestHelper.calls.size() - 1).equals("setSMS 101"),
              "requests still reach the host after a failed lookup");

        // Host -> game: the package name is kept whole, at any length.
        StringBuilder longName = new StringBuilder("com.palmreed.zombie.");
        for (int i = 0; i < 500; i++) longName.append((char) ('a' + i % 26));
        longName.append(".\u4e2d\u6587.\ud83e\udddf");  // Chinese, and a character outside the BMP
        JniTestHelper.setPackageName(longName.toString());
        check(Arrays.equals(GameDriver.playName(), longName.toString().getBytes(StandardCharsets.UTF_8)),
              "the package name arrives whole, in UTF-8");
        JniTestHelper.setPackageName("");
        check(GameDriver.playName().length == 0, "an empty package name is empty");

        // Watched advertisements: codes 100-103 pay through their route, others pay nothing;
        // every code saves.
        GameDriver.countRewards();
        int[] codes = {100, 101, 102, 103, 104, 99, 220};
        int coins = 10;
        for (int code : codes) {
            GameDriver.setCoins(coins);
            JniTestHelper.GetBuy(code);
            check(GameDriver.savedInt("GameMoney") == coins, "GetBuy(" + code + ") saves the progress");
            coins += 10;
        }
        for (int code = 100; code <= 103; code++)
            check(GameDriver.rewardsPaid(code) == 1, "GetBuy(" + code + ") pays its reward once");
        check(GameDriver.rewardsPaid(104) == 0 && GameDriver.rewardsPaid(99) == 0, "other codes pay nothing");

        check(!GameDriver.quitRequested(), "no quit before exitApp");
        JniTestHelper.exitApp();
        check(GameDriver.quitRequested(), "exitApp ends the frame loop");

        if (failures > 0) {
            System.out.println(failures + " check(s) failed");
            System.exit(1);
        }
        System.out.println("JNI round trip passed (" + JniRoundTrip.class.getClassLoader() + ")");
    }
}
