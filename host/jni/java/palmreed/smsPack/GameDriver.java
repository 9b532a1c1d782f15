package palmreed.smsPack;

// Test-only entries (libzombie_jni_testdriver) that start the game's data and make it ask things
// of the host, as the hub and the battle screens would.
public class GameDriver {
    public static native boolean boot(String contentDir, String saveDir);
    public static native void requestAdvertisement(int n);
    public static native void pressBackInHub();
    public static native boolean quitRequested();
    public static native byte[] playName();  // UTF-8
    public static native void setCoins(int coins);
    public static native int savedInt(String key);
    public static native void countRewards();
    public static native int rewardsPaid(int code);
    public static native void callHostMethod(String name, int argument);
}
