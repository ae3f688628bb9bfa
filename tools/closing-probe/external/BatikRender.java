// Renders SVG files with Batik, whose pictures are Java2D's, and writes each to standard
// output as a binary grey PNM image (P5), in the order given: the closing probe's Java2D
// renderer. The probe compiles it once a run, with the compiler module of Java's runtime, so
// that neither the build nor the installation needs a JDK. It calls Batik's transcoder itself
// rather than its rasterizer program: that one installs a security manager for scripts, which
// Java 17 refuses unless told -scriptSecurityOff, and writes PNG files that take longer to
// encode than to draw.
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import java.io.BufferedOutputStream;
import java.io.File;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import org.apache.batik.transcoder.TranscoderException;
import org.apache.batik.transcoder.TranscoderInput;
import org.apache.batik.transcoder.TranscoderOutput;
import org.apache.batik.transcoder.image.ImageTranscoder;

public class BatikRender {
    // Keeps the picture Batik drew instead of encoding it.
    static final class Capture extends ImageTranscoder {
        BufferedImage picture;

        @Override
        public BufferedImage createImage(int width, int height) {
            return new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        }

        @Override
        public void writeImage(BufferedImage image, TranscoderOutput output) {
            picture = image;
        }
    }

    public static void main(String[] files) throws IOException, TranscoderException {
        OutputStream out = new BufferedOutputStream(System.out, 1 << 20);
        for (String file : files) {
            Capture capture = new Capture();
            capture.transcode(new TranscoderInput(new File(file).toURI().toString()), null);
            BufferedImage picture = capture.picture;
            int width = picture.getWidth(), height = picture.getHeight();
            out.write(("P5\n" + width + " " + height + "\n255\n").getBytes(StandardCharsets.US_ASCII));
            // The picture's own pixels, ARGB, rows packed: white ink on black, so red says it all.
            int[] pixels = ((DataBufferInt) picture.getRaster().getDataBuffer()).getData();
            byte[] grey = new byte[width * height];
            for (int i = 0; i < grey.length; ++i) grey[i] = (byte) (pixels[i] >> 16);
            out.write(grey);
        }
        out.flush();
    }
}
